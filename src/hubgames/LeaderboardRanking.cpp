/*
 * Maps a score to a ranking along a sine curve that climbs fast at first and flattens towards the
 * third place.
 */
#include "hubgames/LeaderboardRanking.h"

#include <algorithm>
#include <cmath>

namespace LeaderboardRanking {

std::optional<int32_t> Rank(int32_t score, int32_t thirdPlaceCoin) {
    if (score < minCoin || thirdPlaceCoin <= minCoin) return std::nullopt;
    const float x =
        std::sin(static_cast<float>(score - minCoin) * 1.56f / static_cast<float>(thirdPlaceCoin - minCoin));
    // Score 1200 against 2200 gives sin(0.78), about 0.703, so ranking 297.
    const int32_t r = rankingSize - static_cast<int32_t>(x * 1000.0f);
    return std::clamp(r, kBestRanking, rankingSize);
}

}  // namespace LeaderboardRanking
