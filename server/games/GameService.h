#pragma once
// GameService: the service's answer to each message, apart from HTTP. SignIn takes the raw body of a
// post to the sign-in address and its signature; Job takes the raw body of a post to a job address
// and its access token. Both check before they parse and answer refusals as a ResultCode.
#include <cstdint>
#include <string>
#include <string_view>

#include "games/DailyBoards.h"
#include "games/ServiceClock.h"
#include "games/ServiceSettings.h"
#include "store/Store.h"

namespace Corvane {

struct Reply {
    int status = 200;     // 200, or 500 when the store failed
    std::string body;     // the JSON message
    std::string token;    // the access token for the "Token" header; empty for none
    std::string name;     // the request's message name, for metrics and the log
    std::string code;     // the result code, or the reply's message name
    std::string failure;  // what went wrong inside, for the log only (never secrets)
};

class GameService {
public:
    GameService(Store& store, ServiceClock& clock, ServiceSettings settings,
                const BoardOverrides* overrides = nullptr);

    Reply SignIn(std::string_view body, std::string_view signature);
    Reply Job(std::string_view body, std::string_view token);
    // The same with the message name already read from the body (ReadMessageName).
    Reply Job(const Engine::Result<std::string>& name, std::string_view body, std::string_view token);
    // Request codes need no token; the HTTP layer rate-limits them per address.
    static bool IsRequestCode(std::string_view name) { return name == "RequestCode"; }

    const ServiceSettings& Settings() const { return settings_; }

private:
    Reply Upload(std::string_view body, const TokenOwner& owner);
    Reply CashOut(std::string_view body, const TokenOwner& owner);
    Reply RequestCode(std::string_view body);

    Store& store_;
    ServiceClock& clock_;
    ServiceSettings settings_;
    DailyBoards boards_;
};

// A PayPal account or e-mail address as the service accepts it for a payout.
bool IsPayoutAccount(std::string_view account);

}  // namespace Corvane
