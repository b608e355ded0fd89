// The driver's wallet command: a gain of dollars or tokens credited as the game's prizes credit them,
// through the profile's setters (the record is saved, its Version raised, the counters told).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/Driver.h"
#include "data/Profile.h"
#include "service/UserRecordSync.h"

using Json = Driver::Json;

using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

constexpr double kMaxDollarGain = 1000000.0;
constexpr int64_t kMaxCoinGain = 1000000000;

Result<> Gain(const Json& request, Json& reply) {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile) return Fail("the profile is not loaded yet");
    double dollars = request.contains("dollars") ? TRY(Driver::RequireNumber(request, "dollars")) : 0.0;
    int64_t coins = TRY(Driver::OptionalInt(request, "coins", 0));
    if (!std::isfinite(dollars) || dollars < 0 || dollars > kMaxDollarGain)
        return Fail("\"dollars\" must be from 0 to 1000000");
    if (coins < 0 || coins > kMaxCoinGain) return Fail("\"coins\" must be from 0 to 1000000000");
    if (coins > 0)
        profile->SetCoin(static_cast<int32_t>(
            std::min<int64_t>(int64_t{profile->Coin()} + coins, std::numeric_limits<int32_t>::max())));
    if (dollars > 0) profile->SetDollar(profile->Dollar() + static_cast<float>(dollars));
    reply["dollars"] = profile->Dollar();
    reply["coins"] = profile->Coin();
    reply["version"] = profile->Version();
    return Ok();
}

}  // namespace

void AddWalletCommands(Driver& driver) {
    driver.Add("wallet.gain", Gain);
}
