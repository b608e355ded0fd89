#pragma once
// GameSnapshot: what the service needs from a player's storage snapshot, read with the game's own
// snapshot codec so that the service accepts exactly what the game writes. This file is the one
// place where the service depends on the game's code.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Corvane {

struct SnapshotProfile {
    std::string userId, facebookName, avatar;
    int32_t version = 0, coin = 0, adsCount = 0;
    double dollar = 0;
};

struct SnapshotFacts {
    SnapshotProfile profile;      // profile row 0
    int32_t leaderboardCoin = 0;  // the player's score in the current leaderboard period
};

// Fails, saying why, unless the text is a whole snapshot (seven JSON arrays) with a profile row.
Engine::Result<SnapshotFacts> ReadSnapshotFacts(std::string_view snapshot);

// The snapshot with the profile's balances lowered by a payout (to zero at the least) and its version
// set; every other part stays byte for byte as it was.
Engine::Result<std::string> DebitSnapshot(std::string_view snapshot, int32_t coins, double dollars,
                                          int32_t version);

}  // namespace Corvane
