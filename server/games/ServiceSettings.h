#pragma once
// ServiceSettings: what the game logic of the service is configured with (the server's config file
// and flags fill it; see docs/service.md).
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane {

struct ServiceSettings {
    std::string signingKey;
    std::string avatarBaseUrl;  // a player number is appended: <public base URL>/img/avatar_
    int64_t tokenIdleSeconds = 7 * 86400;
    int64_t newDeviceHoldSeconds = 7 * 86400;
    std::vector<double> dollarPayouts{100};                // the payouts a dollar cash-out may ask for
    std::vector<int32_t> tokenCards{20000, 40000, 60000};  // the gift-card prices in tokens
    int64_t lottoDrawOffsetSeconds = 0;                    // draw time of day, seconds after 00:00 UTC
    int32_t lottoRewardType = 1;
    int32_t lottoRewardCount = 10000;
};

}  // namespace Corvane
