/*
 * Works on numbers that count from 1, while matrix cells are indexed by number - 1. Adjust needs a
 * matrix that Tally has already filled with the tickets of the draw. Neither of them checks its
 * indices, so tickets and draws have to pass IsValid or ParseDraw first.
 */
#include "hubgames/LottoRules.h"

#include <charconv>

namespace LottoRules {

int PositionRange(int position) {
    return position == kRedPosition ? kRedBallCount : kBlueBallCount;
}

bool IsValid(const std::vector<int32_t>& numbers) {
    if (numbers.size() != kNumberCount) return false;
    for (int p = 0; p < kNumberCount; ++p)
        if (numbers[p] < 1 || numbers[p] > PositionRange(p)) return false;
    return true;
}

std::optional<Numbers> ParseDraw(std::string_view text) {
    Numbers numbers{};
    int count = 0;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int32_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part has to be consumed, so "7x" fails, and so does the empty part in "1,,2"
        // or after a trailing comma.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        // Testing the count first stops a seventh number before it is written past the array.
        if (count == kNumberCount || value < 1 || value > PositionRange(count)) return std::nullopt;
        numbers[count++] = value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != kNumberCount) return std::nullopt;
    return numbers;
}

// For a draw at 200000, tickets stamped 113601 to 199999 take part; one stamped at the draw itself
// does not.
bool TakesPart(int64_t ticketStamp, int64_t drawStamp) {
    return ticketStamp < drawStamp && drawStamp - ticketStamp <= kDrawPeriod - 1;
}

void Tally(HitMatrix& matrix, const Numbers& ticket, int32_t weight) {
    for (int p = 0; p < kNumberCount; ++p) matrix[p][ticket[p] - 1] += weight;
}

Judgement Adjust(const HitMatrix& matrix, const Numbers& drawn, const std::function<int(int)>& randomStart) {
    Judgement judgement{drawn, false};
    int allowedHits = 1;
    for (int p = 0; p < kNumberCount; ++p) {
        const int32_t hits = matrix[p][drawn[p] - 1];
        if (hits <= 0) continue;
        // The first position hit with weight 1 keeps its number and uses up the allowance. A
        // ticket that matches positions 0 and 3 keeps the hit at 0 and has 3 replaced.
        if (hits == 1 && allowedHits > 0) {
            judgement.won = true;
            allowedHits = 0;
            continue;
        }
        const int range = PositionRange(p);
        const int start = randomStart(range);
        for (int k = 0; k < range; ++k) {
            // The search wraps around: range 40 and start 38 try the numbers 39, 40, 1, 2 and so
            // on. If no number is free, the drawn one stays.
            const int candidate = (start + k) % range;
            if (matrix[p][candidate] == 0) {
                judgement.numbers[p] = candidate + 1;
                break;
            }
        }
    }
    return judgement;
}

namespace {
std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
}  // namespace

std::string GetFormatTime(int64_t seconds) {
    // 3725 seconds become "01 :02 :05".
    return TwoDigits(seconds / 3600) + " :" + TwoDigits(seconds % 3600 / 60) + " :" + TwoDigits(seconds % 60);
}

}  // namespace LottoRules
