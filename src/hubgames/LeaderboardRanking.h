#pragma once
// LeaderboardRanking: the player's ranking from the period's score S and the third place's coin T:
// r = 1000 - truncate(1000 * sin((S - 200) * 1.56 / (T - 200))) in single precision, clamped to
// [4, 1000]. No ranking below a score of 200, nor when T is not above 200 (the curve divides by
// T - 200).
#include <cstdint>
#include <optional>

namespace LeaderboardRanking {

inline constexpr int32_t minCoin = 200;
inline constexpr int32_t rankingSize = 1000;
inline constexpr int32_t kBestRanking = 4;
inline constexpr int32_t kNoRanking = 10000;

std::optional<int32_t> Rank(int32_t score, int32_t thirdPlaceCoin);

}  // namespace LeaderboardRanking
