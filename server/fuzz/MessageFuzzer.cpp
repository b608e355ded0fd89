// One request to the service, handled in-process with an in-memory store: the input is a header line
// and a body. The body goes to every wire message reader and to the service's handlers, once as a
// sign-in and once as a job request. The header line is the sign-in's signature and the job's access
// token as sent; "signed" stands for the body's real signature and a signed-in player's token, and
// then "$USER" in the body for that player's id, so the seeds reach the handlers past their checks. Every
// answer must be a well-formed message; anything else aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "auth/Signature.h"
#include "games/GameService.h"
#include "games/WireMessages.h"
#include "store/OpenStore.h"

namespace {

constexpr const char* kKey = "fuzz-key";

struct Service {
    std::unique_ptr<Corvane::Store> store;
    Corvane::ServiceClock clock;
    std::unique_ptr<Corvane::GameService> service;
    std::string token;
    std::string userId;

    Service() {
        store = std::move(Corvane::OpenStore("sqlite::memory:", 1).value());
        Corvane::ServiceSettings settings;
        settings.signingKey = kKey;
        service = std::make_unique<Corvane::GameService>(*store, clock, settings);
        std::string auth =
            R"({"name":"AuthRequest","DeviceId":"fuzz","FacebookId":null,"GameId":"g","Table":"crossword"})";
        Corvane::Reply reply = service->SignIn(auth, Corvane::SignBody(kKey, auth));
        token = reply.token;
        userId = nlohmann::json::parse(reply.body, nullptr, false).value("UserId", "");
        if (token.empty() || userId.empty()) std::abort();
    }
};

// Never destroyed, like the game the other targets share: libFuzzer ends with exit().
Service* fuzzed = nullptr;

void Check(const Corvane::Reply& reply) {
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.status != 200 || !json.is_object() || !json.contains("name")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    fuzzed = std::make_unique<Service>().release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = Fuzz::Text(data, size);
    size_t end = input.find('\n');
    std::string_view header = end == std::string_view::npos ? std::string_view{} : input.substr(0, end);
    std::string body(end == std::string_view::npos ? input : input.substr(end + 1));
    bool sign = header == "signed";
    if (sign)
        for (size_t at = body.find("$USER"); at != std::string::npos;
             at = body.find("$USER", at + fuzzed->userId.size()))
            body.replace(at, 5, fuzzed->userId);

    (void)Corvane::ReadMessageName(body);
    (void)Corvane::ReadAuthRequest(body);
    (void)Corvane::ReadUserData(body);
    (void)Corvane::ReadCashOutData(body);
    (void)Corvane::ReadRequestCode(body);
    Check(fuzzed->service->SignIn(body, sign ? Corvane::SignBody(kKey, body) : std::string(header)));
    Check(fuzzed->service->Job(body, sign ? fuzzed->token : std::string(header)));
    Fuzz::EndRun();
    return 0;
}
