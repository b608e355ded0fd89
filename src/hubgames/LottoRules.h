#pragma once
// LottoRules: the lotto's arithmetic, apart from any page. A draw and a ticket are six numbers:
// positions 0 to 4 blue (1 to 60), position 5 red (1 to 40). A ticket takes part in the first draw
// within a day after it was filled. Judging tallies the weights of the taking-part tickets per
// position and number, then adjusts the drawn numbers so that at most one position is hit, and only
// by a single ticket of weight 1: that hit wins. Every other hit position gets a number nobody holds.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LottoRules {

inline constexpr int kNumberCount = 6;
inline constexpr int kBlueBallCount = 60;
inline constexpr int kRedBallCount = 40;
inline constexpr int kRedPosition = 5;
inline constexpr int kMaxPendingTickets = 10;
inline constexpr int32_t kDrawPeriod = 86400;  // seconds between draws

using Numbers = std::array<int32_t, kNumberCount>;
// Per position and number - 1: the summed weight of the tickets that hold it.
using HitMatrix = std::array<std::array<int32_t, kBlueBallCount>, kNumberCount>;

// How many numbers position `position` has: 40 for the red one, 60 for the blue ones.
int PositionRange(int position);
// Six numbers, each within its position's range.
bool IsValid(const std::vector<int32_t>& numbers);
// The draw text "b1,b2,b3,b4,b5,r": exactly six decimal numbers, each in range; nothing otherwise.
std::optional<Numbers> ParseDraw(std::string_view text);
// Whether a ticket filled at `ticketStamp` takes part in the draw at `drawStamp`.
bool TakesPart(int64_t ticketStamp, int64_t drawStamp);
// Adds a ticket's weight to the cells of its six numbers.
void Tally(HitMatrix& matrix, const Numbers& ticket, int32_t weight);

struct Judgement {
    Numbers numbers{};  // the drawn numbers after the adjustment: what the player is shown
    bool won = false;   // one position was hit by a single ticket of weight 1
};
// `randomStart(range)` gives where the search for a free number starts, in [0, range).
Judgement Adjust(const HitMatrix& matrix, const Numbers& drawn, const std::function<int(int)>& randomStart);

// The countdown text "HH :MM :SS" (hours not limited to two digits).
std::string GetFormatTime(int64_t seconds);

}  // namespace LottoRules
