// A libFuzzer target (clang builds, -DCORVANE_FUZZ=ON): one input goes to every wire message reader
// and, as a sign-in and as a job request of a signed-in player, to the service's handlers. Every
// answer must be a well-formed message; anything else aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/Signature.h"
#include "games/GameService.h"
#include "games/WireMessages.h"
#include "store/OpenStore.h"

namespace {

struct Service {
    std::unique_ptr<Corvane::Store> store;
    Corvane::ServiceClock clock;
    std::unique_ptr<Corvane::GameService> service;
    std::string token;

    Service() {
        store = std::move(Corvane::OpenStore("sqlite::memory:", 1).value());
        Corvane::ServiceSettings settings;
        settings.signingKey = "fuzz-key";
        service = std::make_unique<Corvane::GameService>(*store, clock, settings);
        std::string auth =
            R"({"name":"AuthRequest","DeviceId":"fuzz","FacebookId":null,"GameId":"g","Table":"crossword"})";
        token = service->SignIn(auth, Corvane::SignBody("fuzz-key", auth)).token;
    }
};

void Check(const Corvane::Reply& reply) {
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.status != 200 || !json.is_object() || !json.contains("name")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service fuzzed;  // one service for the whole run
    std::string body(reinterpret_cast<const char*>(data), size);
    (void)Corvane::ReadMessageName(body);
    (void)Corvane::ReadAuthRequest(body);
    (void)Corvane::ReadUserData(body);
    (void)Corvane::ReadCashOutData(body);
    (void)Corvane::ReadRequestCode(body);
    Check(fuzzed.service->SignIn(body, Corvane::SignBody("fuzz-key", body)));
    Check(fuzzed.service->Job(body, fuzzed.token));
    return 0;
}
