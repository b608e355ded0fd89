#include "service/NetManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"
#include "engine/sdk/DeviceId.h"
#include "framework/TorviGameFramework.h"
#include "framework/Utility.h"
#include "service/AuthSignature.h"

namespace TorviGame {
namespace {
constexpr const char* kAuthPath = "/corvane/auth";
constexpr const char* kArcadeJobPath = "/corvane/knife";
constexpr const char* kContentType = "application/json;charset=utf-8";
constexpr float kDefaultTimeoutSeconds = 30.0f;

// Counts a request as in flight for as long as the routine carrying it lives.
class InFlightCount {
public:
    explicit InFlightCount(int& count) : count(count) { ++count; }
    ~InFlightCount() { --count; }
    InFlightCount(const InFlightCount&) = delete;
    InFlightCount& operator=(const InFlightCount&) = delete;

private:
    int& count;
};
}  // namespace

// What one exchange came to.
struct NetManager::Answer {
    Engine::HttpOutcome outcome = Engine::HttpOutcome::NetworkError;
    std::string error;
    std::string body;
};

NetManager* NetManager::Instance() {
    return TorviGameFramework::Instance()->GetSceneObject()->GetComponent<NetManager>();
}

void NetManager::Awake() {
    std::string base = Engine::Settings::GetString("service.baseUrl", "");
    authUrl = base + kAuthPath;
    jobUrl = base + kArcadeJobPath;
    key = Engine::Settings::GetString("service.signingKey", "");
    timeoutSeconds = Engine::Settings::GetFloat("service.timeoutSeconds", kDefaultTimeoutSeconds);
}

void NetManager::SetUrl(std::string newAuthUrl, std::string newJobUrl) {
    authUrl = std::move(newAuthUrl);
    jobUrl = std::move(newJobUrl);
}

std::string NetManager::DeviceId() {
    if (deviceIdSource) return deviceIdSource();
    return Utility::Md5Sum(Engine::DeviceId::UniqueIdentifier());
}

std::string NetManager::SignInBody(const std::string& facebookId) {
    Msg::AuthRequest request;
    request.DeviceId = DeviceId();
    request.FacebookId = facebookId;
    request.GameId = Engine::App::Identifier();
    return Msg::Write(request);
}

void NetManager::Auth(std::string facebookId) {
    lastFacebookId = std::move(facebookId);
    signInStarted = true;
    StartRoutine(Post(Purpose::SignIn, authUrl, SignInBody(lastFacebookId), {}));
}

void NetManager::PostJob(std::string body, ResultCallback onResult, Delivery delivery) {
    StartRoutine(Post(Purpose::Job, jobUrl, std::move(body), std::move(onResult), delivery));
}

Engine::Routine NetManager::Exchange(std::string url, std::string body, std::string tokenHeader,
                                     std::shared_ptr<Answer> answer) {
    std::unique_ptr<Engine::HttpRequest> request = Engine::HttpRequest::Post(
        std::move(url), std::move(body), {{"Content-Type", kContentType}, {"Token", std::move(tokenHeader)}},
        timeoutSeconds);
    co_await *request;
    answer->outcome = request->Outcome();
    answer->error = request->Error();
    if (!request->Succeeded()) co_return;
    if (std::string header = request->Header("Token"); !header.empty()) token = std::move(header);
    answer->body = request->Body();
}

Engine::Routine NetManager::Post(Purpose purpose, std::string url, std::string body, ResultCallback onResult,
                                 Delivery delivery) {
    InFlightCount counted(inFlight);
    std::string signature = purpose == Purpose::SignIn ? AuthSignature::Sign(body, key) : std::string();
    auto answer = std::make_shared<Answer>();
    co_await Exchange(url, body, purpose == Purpose::SignIn ? signature : token, answer);
    if (RenewsToken(purpose, *answer)) {
        auto renewal = std::make_shared<Answer>();
        std::string signIn = SignInBody(lastFacebookId);
        std::string renewalSignature = AuthSignature::Sign(signIn, key);
        std::string refused = token;
        co_await Exchange(authUrl, std::move(signIn), std::move(renewalSignature), renewal);
        if (renewal->outcome == Engine::HttpOutcome::Success && token != refused) {
            Engine::Log::Info("service: the access token was renewed; sending the request again");
            co_await Exchange(url, body, token, answer);
        }
    }
    Conclude(purpose, *answer, onResult, delivery);
}

bool NetManager::RenewsToken(Purpose purpose, const Answer& answer) const {
    if (purpose != Purpose::Job || !signInStarted || answer.outcome != Engine::HttpOutcome::Success)
        return false;
    Engine::Result<Msg::Any> reply = Msg::ReadReply(answer.body);
    const auto* code = reply ? std::get_if<Msg::ResultCode>(&*reply) : nullptr;
    return code && code->Code == ResultCodes::kTokenRefused;
}

void NetManager::Conclude(Purpose purpose, const Answer& answer, const ResultCallback& onResult,
                          Delivery delivery) {
    const char* where = purpose == Purpose::SignIn ? "sign-in" : "request";
    switch (answer.outcome) {
        case Engine::HttpOutcome::Success:
            break;
        case Engine::HttpOutcome::HttpError:
            Engine::Log::Warning(std::string("service: the ") + where + " failed: " + answer.error);
            return DeliverLocal(ResultCodes::kHttpError, onResult, delivery);
        case Engine::HttpOutcome::BadContent:
            Engine::Log::Warning(std::string("service: the ") + where +
                                 "'s reply was refused: " + answer.error);
            return DeliverLocal(ResultCodes::kUnreadable, onResult, delivery);
        default:
            Engine::Log::Warning(std::string("service: the ") + where + " got no answer: " + answer.error);
            return DeliverLocal(ResultCodes::kNetworkError, onResult, delivery);
    }
    if (answer.body.size() > kMaxReplyBytes) {
        Engine::Log::Warning("service: a reply of " + std::to_string(answer.body.size()) +
                             " bytes is too long");
        return DeliverLocal(ResultCodes::kUnreadable, onResult, delivery);
    }
    Engine::Result<Msg::Any> reply = Msg::ReadReply(answer.body);
    if (!reply) {
        Engine::Log::Warning("service: a reply does not read: " + reply.error);
        return DeliverLocal(ResultCodes::kUnreadable, onResult, delivery);
    }
    if (purpose == Purpose::SignIn && std::holds_alternative<Msg::UserData>(*reply)) signedIn = true;
    Dispatch(*reply, onResult, delivery);
}

void NetManager::DispatchReply(std::string_view body) {
    Answer answer;
    answer.outcome = Engine::HttpOutcome::Success;
    answer.body = std::string(body);
    Conclude(Purpose::Job, answer, {});
}

template <class Message>
Engine::Result<> NetManager::CallHandlers(const Message& message) {
    // A copy: handlers may register or remove handlers while they run.
    HandlerList<Message> current = std::get<HandlerList<Message>>(handlers);
    for (const auto& handler : current) TRY(handler(message));
    return Engine::Ok();
}

void NetManager::Dispatch(const Msg::Any& message, const ResultCallback& onResult, Delivery delivery) {
    // A request that waits for its result code must hear of a reply of any other kind, or it would
    // wait for ever.
    if (onResult && !std::holds_alternative<Msg::ResultCode>(message)) {
        Engine::Log::Warning("service: a request that expects a result code got another reply; it fails");
        Msg::ResultCode failed;
        failed.Code = ResultCodes::kUnreadable;
        onResult(failed);
    }
    if (const auto* unknown = std::get_if<Msg::Unknown>(&message)) {
        Engine::Log::Debug("service: a reply named \"" + unknown->name + "\" was dropped");
        return;
    }
    Engine::Result<> handled = std::visit(
        [this, delivery](const auto& read) -> Engine::Result<> {
            using Message = std::decay_t<decltype(read)>;
            if constexpr (std::is_same_v<Message, Msg::Unknown>)
                return Engine::Ok();
            else if constexpr (std::is_same_v<Message, Msg::ResultCode>)
                return delivery == Delivery::Handlers ? CallHandlers(read) : Engine::Ok();
            else
                return CallHandlers(read);
        },
        message);
    if (const auto* code = std::get_if<Msg::ResultCode>(&message)) {
        lastCode = code->Code;
        if (onResult) onResult(*code);
    }
    if (!handled) {
        Engine::Log::Warning("service: a reply's handler failed: " + handled.error);
        DeliverLocal(ResultCodes::kUnreadable, {});
    }
}

void NetManager::DeliverLocal(const char* code, const ResultCallback& onResult, Delivery delivery) {
    Msg::ResultCode message;
    message.Code = code;
    lastCode = code;
    if (delivery == Delivery::CallbackOnly) {
        if (onResult) onResult(message);
        return;
    }
    if (Engine::Result<> handled = CallHandlers(message); !handled)
        Engine::Log::Warning("service: a result-code handler failed: " + handled.error);
    if (onResult) onResult(message);
}

}  // namespace TorviGame
