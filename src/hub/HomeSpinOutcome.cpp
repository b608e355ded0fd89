/*
 * Turns a card outcome into three symbols, then into the turns that bring those symbols under the
 * windows, and finally into the payout. The symbols index a reel order, so the order given to
 * SteerReels must be the one the reels display.
 */
#include "hub/HomeSpinOutcome.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/GlimHomeSpinData.h"

namespace {
// The list stays ascending, so a draw maps to a symbol by skipping the goal: with goal 4, index 3
// gives symbol 3 and index 4 gives symbol 5.
std::vector<int> SymbolsOtherThan(int targetId) {
    std::vector<int> symbols;
    for (int n = 0; n < kReelSymbolCount; ++n)
        if (n != targetId) symbols.push_back(n);
    return symbols;
}

ReelSymbols SymbolsFor(RewardHitType hitType, int targetId, RandomSource& random) {
    switch (hitType) {
        case RewardHitType::HitTarget:
            return {targetId, targetId, targetId};
        case RewardHitType::HitOther: {
            const std::vector<int> others = SymbolsOtherThan(targetId);
            const int symbol = others[size_t(random.Range(0, int(others.size())))];
            return {symbol, symbol, symbol};
        }
        case RewardHitType::NoHit:
            break;
    }
    // This shuffle only picks symbols and leaves the order on the reels alone. Its entries are a
    // permutation, so the three taken always differ and cannot look like a win.
    const ReelOrder shuffled = ShuffledReelOrder(random);
    return {shuffled[0], shuffled[1], shuffled[2]};
}

// Inverse of indexing the order: finds the cell that shows a symbol, and throws for a symbol
// outside 0 to 9 rather than steering to a wrong cell.
int PositionOf(const ReelOrder& order, int symbol) {
    const auto it = std::find(order.begin(), order.end(), symbol);
    if (it == order.end())
        throw std::logic_error("reel symbol " + std::to_string(symbol) + " is not on the reels");
    return int(it - order.begin());
}
}  // namespace

ReelOrder ShuffledReelOrder(RandomSource& random) {
    ReelOrder order;
    std::iota(order.begin(), order.end(), 0);
    ShuffleList(random, order);
    return order;
}

HomeSpinOutcome DecideHomeSpin(const GlimHomeSpinData& row, const PrizeLimits& limits, RandomSource& random) {
    const CardPrizes card = PrizesOf(row);
    HomeSpinOutcome outcome;
    outcome.dollarCard = IsDollarCard(card, limits);
    // The outcome must be drawn before the symbols, because both use the same random source and
    // the symbols depend on the hit type.
    outcome.hitType = DecideCardOutcome(card, limits, random);
    outcome.hitSymbols = SymbolsFor(outcome.hitType, row.targetId, random);
    return outcome;
}

int SymbolUnderWindow(const ReelOrder& order, int reel, float angle) {
    return order[size_t(CellUnderPointer(kReelGeometry[size_t(reel)], angle))];
}

std::array<ReelTurn, kReelCount> SteerReels(const ReelOrder& order, const ReelSymbols& symbols,
                                            const std::array<float, kReelCount>& angles) {
    std::array<ReelTurn, kReelCount> turns;
    for (size_t k = 0; k < size_t(kReelCount); ++k) {
        const WheelGeometry& reel = kReelGeometry[k];
        // The extra cells are counted from where the reel stands now, so the angles must be
        // current when the spin starts.
        const int current = CellUnderPointer(reel, angles[k]);
        turns[k] = {ExtraCells(reel, current, PositionOf(order, symbols[k])), kReelBaseTurns[k]};
    }
    return turns;
}

// Uses the currency stored in the outcome, so a change in the limits during the spin cannot alter
// the prize.
HomeSpinPayout HomeSpinPayoutFor(const GlimHomeSpinData& row, const HomeSpinOutcome& outcome) {
    return {CardPrizeFor(PrizesOf(row), outcome.hitType, outcome.dollarCard),
            outcome.hitType == RewardHitType::HitOther};
}
