#include "hub/SpinGameOutcome.h"

#include <algorithm>
#include <string>

#include "data/GlimSpinGameData.h"

namespace {
constexpr float kTokenWalletCap = 20000;  // a token prize never takes the wallet to this
constexpr float kDollarWalletCap = 96;    // a dollar prize never takes the wallet to this
constexpr float kGoldMultiplier = 3;
constexpr int32_t kTokenAdOfferBelow = 50;
constexpr float kDollarAdOfferBelow = 0.5f;
constexpr int32_t kAdMultiplier = 4;
constexpr int32_t kRaffleAdMultiplier = 2;

float Multiplier(SpinGameWheel wheel) {
    return wheel == SpinGameWheel::Gold ? kGoldMultiplier : 1.0f;
}

std::string CellName(int index, const GlimSpinGameData& row) {
    return "wheel cell " + std::to_string(index) + " (id \"" + row.id + "\")";
}
}  // namespace

Engine::Result<> CheckSpinGameTable(const SpinGameRows& rows) {
    if (rows.size() != size_t(kSpinGameCellCount))
        return Engine::Fail("the wheel table GlimSpinGameData has " + std::to_string(rows.size()) +
                            " rows; the wheel has " + std::to_string(kSpinGameCellCount) +
                            " cells, give it one row per cell");
    int64_t sum = 0;
    for (int i = 0; i < kSpinGameCellCount; ++i) {
        if (rows[i]->chance < 0)
            return Engine::Fail(CellName(i, *rows[i]) + " has the negative weight " +
                                std::to_string(rows[i]->chance) + "; use 0 for a cell that is never drawn");
        sum += rows[i]->chance;
    }
    if (sum <= 0)
        return Engine::Fail(
            "the wheel table GlimSpinGameData has no weight; give at least one cell a "
            "positive chance");
    for (int cell : kSpinGameFallbackCells) {
        if (rows[cell]->type != int32_t(SpinGamePrizeType::Token))
            return Engine::Fail(CellName(cell, *rows[cell]) +
                                " is a fallback cell paid when a prize is "
                                "refused and must pay tokens (type 0), not type " +
                                std::to_string(rows[cell]->type));
    }
    return Engine::Ok();
}

std::vector<int> SpinGameCandidates(const SpinGameRows& rows) {
    std::vector<int> candidateList;
    for (int i = 0; i < int(rows.size()); ++i)
        candidateList.insert(candidateList.end(), size_t(std::max(rows[i]->chance, 0)), i);
    return candidateList;
}

bool SpinGamePickRefused(const GlimSpinGameData& cell, SpinGameWheel wheel, const PrizeLimits& limits) {
    const float amount = Multiplier(wheel) * cell.count;
    switch (SpinGamePrizeType(cell.type)) {
        case SpinGamePrizeType::Token:
            if (float(limits.coin) + amount >= kTokenWalletCap || limits.coinRelease < amount) return true;
            break;
        case SpinGamePrizeType::Dollar:
            if (limits.dollar + amount >= kDollarWalletCap || limits.dollarRelease < amount) return true;
            break;
        case SpinGamePrizeType::Gold:
            if (wheel == SpinGameWheel::Gold) return true;
            break;
        case SpinGamePrizeType::Raffle:
            break;
    }
    return !limits.haveCashOut;
}

SpinGameChoice ChooseSpinGameCell(const std::vector<int>& candidateList, const SpinGameRows& rows,
                                  SpinGameWheel wheel, const PrizeLimits& limits, RandomSource& random) {
    const int hitIndex = candidateList.at(size_t(random.Range(0, int(candidateList.size()))));
    if (!SpinGamePickRefused(*rows.at(size_t(hitIndex)), wheel, limits)) return {hitIndex, false};
    const int fallback = random.Range(0, int(kSpinGameFallbackCells.size()));
    return {kSpinGameFallbackCells[size_t(fallback)], true};
}

SpinGamePayout SpinGamePayoutFor(const GlimSpinGameData& cell, SpinGameWheel wheel, int raffleCount,
                                 RandomSource& random) {
    SpinGamePayout payout;
    payout.type = cell.type;
    switch (SpinGamePrizeType(cell.type)) {
        case SpinGamePrizeType::Token:
            payout.tokens = int32_t(cell.count) * int32_t(Multiplier(wheel));
            payout.adOffer = payout.tokens < kTokenAdOfferBelow;
            break;
        case SpinGamePrizeType::Dollar:
            payout.dollars = cell.count * Multiplier(wheel);
            payout.adOffer = payout.dollars < kDollarAdOfferBelow;
            break;
        case SpinGamePrizeType::Gold:
            if (wheel == SpinGameWheel::Normal) payout.nextWheel = SpinGameWheel::Gold;
            break;
        case SpinGamePrizeType::Raffle:
            if (raffleCount <= 0) break;
            payout.tickets = int32_t(Multiplier(wheel));
            payout.raffleIndex = random.Range(0, raffleCount);
            break;
    }
    return payout;
}

SpinGamePayout WithSpinGameAd(SpinGamePayout payout) {
    if (payout.adOffer) {
        payout.tokens *= kAdMultiplier;
        payout.dollars *= float(kAdMultiplier);
    }
    payout.tickets *= kRaffleAdMultiplier;
    return payout;
}
