#pragma once
// NetManager: the one transport of the game-service protocol (messages in service/Msg.h). A component
// added to the framework host at boot; Instance() finds it there (nullptr before the boot).
//
// Every exchange is one POST of a message's JSON text: the sign-in (AuthRequest) to the sign-in
// address with its signature as the "Token" header, everything else to the job address with the
// access token. A successful reply's non-empty "Token" header becomes the access token. Replies go to
// the handlers registered for their message class, in registration order. The transport itself turns
// failures into a ResultCode: "1000" no answer (refused, lost, timed out), "1001" an HTTP error status
// or a redirect (posts follow none), "1009" a reply that does not read or a handler that failed.
// A reply whose name is no message class is dropped; one whose class has no handler is read and
// dropped. Replies are dispatched in the order requests complete, not the order they were sent.
//
// When the service refuses a job request's access token ("1003") and this process has signed in, the
// transport signs in again once (that sign-in's reply goes to no handler) and sends the request again
// with the new token; the second answer is dispatched whatever it is. Nothing else is retried.
//
// Settings: "service.baseUrl" (addresses are it plus /corvane/auth and /corvane/knife until SetUrl),
// "service.signingKey", "service.timeoutSeconds" (per exchange; 30 by default).
// Lifetime: requests in flight belong to this component and end, unanswered, with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "service/Msg.h"
#include "service/ServerToClientHandler.h"

namespace TorviGame {

class NetManager : public Engine::Component {
public:
    // Called with the ResultCode that answers one request (the service's or the transport's own); a
    // reply of another kind, or of no known name, fails it with "1009" (the reply still goes to the
    // handlers of its class).
    using ResultCallback = std::function<void(const Msg::ResultCode&)>;

    // Largest reply body read, in bytes; a longer one is unreadable ("1009").
    static constexpr size_t kMaxReplyBytes = 1u << 20;

    // The host's transport, or nullptr when the boot has not added it.
    static NetManager* Instance();

    void Awake() override;

    void SetUrl(std::string authUrl, std::string jobUrl);
    const std::string& AuthUrl() const { return authUrl; }
    const std::string& JobUrl() const { return jobUrl; }
    // True while an access token is held.
    bool IsAuth() const { return !token.empty(); }

    template <class Message>
    void AddHandler(ServerToClientHandler<Message> handler) {
        std::get<HandlerList<Message>>(handlers).push_back(std::move(handler));
    }
    // Removes the last registration equal to `handler`; nothing when there is none.
    template <class Message>
    void RemoveHandler(const ServerToClientHandler<Message>& handler) {
        auto& list = std::get<HandlerList<Message>>(handlers);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == handler) {
                list.erase(std::next(it).base());
                return;
            }
    }
    template <class Message>
    size_t HandlerCount() const {
        return std::get<HandlerList<Message>>(handlers).size();
    }

    // Signs in with the device id and `facebookId`; the UserData reply goes to the handlers.
    void Auth(std::string facebookId);
    // Posts `message` to the job address with the access token (an empty header while none is held).
    template <class Message>
    void SendMessage(const Message& message, ResultCallback onResult = {}) {
        PostJob(Msg::Write(message), std::move(onResult), Delivery::Handlers);
    }
    // As SendMessage, but the reply's ResultCode goes to `onResult` alone, not to the handlers: for a
    // step of a larger exchange whose own final answer is what the handlers hear.
    template <class Message>
    void SendStep(const Message& message, ResultCallback onResult) {
        PostJob(Msg::Write(message), std::move(onResult), Delivery::CallbackOnly);
    }

    // Where the sign-in's DeviceId comes from (tests); by default the lower-case hex MD5 of the device's
    // unique identifier, the same value the plug-in facade gives.
    void SetDeviceIdSource(std::function<std::string()> source) { deviceIdSource = std::move(source); }

    // Handles a job reply body as if it had just arrived (tests, fuzzing).
    void DispatchReply(std::string_view body);

    // For the automation driver.
    bool SignedIn() const { return signedIn; }
    int InFlight() const { return inFlight; }
    // The code of the last ResultCode dispatched (received or made here); empty before the first.
    const std::string& LastCode() const { return lastCode; }

private:
    template <class Message>
    using HandlerList = std::vector<ServerToClientHandler<Message>>;
    using Handlers =
        std::tuple<HandlerList<Msg::RequestCode>, HandlerList<Msg::CashOutData>, HandlerList<Msg::UserData>,
                   HandlerList<Msg::ResultCode>, HandlerList<Msg::AuthRequest>, HandlerList<Msg::LottoData>,
                   HandlerList<Msg::WinnerData>, HandlerList<Msg::Ranking>, HandlerList<Msg::RankingInfo>>;

    enum class Purpose { SignIn, Job };
    // Whether a ResultCode reply also reaches the registered handlers.
    enum class Delivery { Handlers, CallbackOnly };
    struct Answer;

    void PostJob(std::string body, ResultCallback onResult, Delivery delivery);
    std::string SignInBody(const std::string& facebookId);
    std::string DeviceId();
    Engine::Routine Exchange(std::string url, std::string body, std::string tokenHeader,
                             std::shared_ptr<Answer> answer);
    Engine::Routine Post(Purpose purpose, std::string url, std::string body, ResultCallback onResult,
                         Delivery delivery = Delivery::Handlers);
    bool RenewsToken(Purpose purpose, const Answer& answer) const;
    void Conclude(Purpose purpose, const Answer& answer, const ResultCallback& onResult,
                  Delivery delivery = Delivery::Handlers);
    void Dispatch(const Msg::Any& message, const ResultCallback& onResult, Delivery delivery);
    // Hands a ResultCode made here to its handlers; a handler that fails is only logged.
    void DeliverLocal(const char* code, const ResultCallback& onResult,
                      Delivery delivery = Delivery::Handlers);
    template <class Message>
    Engine::Result<> CallHandlers(const Message& message);

    std::string authUrl;
    std::string jobUrl;
    std::string key;
    float timeoutSeconds = 30.0f;
    std::string token;
    std::string lastFacebookId;
    bool signedIn = false;
    bool signInStarted = false;
    int inFlight = 0;
    std::string lastCode;
    std::function<std::string()> deviceIdSource;
    Handlers handlers;
};

}  // namespace TorviGame
