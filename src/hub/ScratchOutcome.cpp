#include "hub/ScratchOutcome.h"

#include <vector>

#include "data/GlimScratchData.h"

namespace {
constexpr int kSymbolCount = 10;
constexpr int kFillerCount = 6;
constexpr int kMostOfOneFiller = 2;  // a third would be a second triple
constexpr int32_t kRaffleTicketsWithAd = 4;

std::vector<int> SymbolsWithout(int a, int b) {
    std::vector<int> symbols;
    for (int n = 0; n < kSymbolCount; ++n)
        if (n != a && n != b) symbols.push_back(n);
    return symbols;
}

// Three of `winner`, then six fillers from `candidateList`, none dealt more than twice.
ScratchCells DealTriple(int winner, std::vector<int> candidateList, RandomSource& random) {
    ScratchCells cells{winner, winner, winner};
    std::array<int, kSymbolCount> dealt{};
    for (int i = 0; i < kFillerCount; ++i) {
        const size_t pick = size_t(random.Range(0, int(candidateList.size())));
        const int symbol = candidateList[pick];
        cells[size_t(3 + i)] = symbol;
        if (++dealt[size_t(symbol)] == kMostOfOneFiller)
            candidateList.erase(candidateList.begin() + long(pick));
    }
    return cells;
}

ScratchCells DealSymbols(RewardHitType hitType, int targetId, RandomSource& random) {
    switch (hitType) {
        case RewardHitType::HitTarget:
            return DealTriple(targetId, SymbolsWithout(targetId, targetId), random);
        case RewardHitType::HitOther: {
            const std::vector<int> others = SymbolsWithout(targetId, targetId);
            const int winner = others[size_t(random.Range(0, int(others.size())))];
            return DealTriple(winner, SymbolsWithout(targetId, winner), random);
        }
        case RewardHitType::NoHit:
            break;
    }
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}
}  // namespace

ScratchOutcome DealScratchCard(const GlimScratchData& row, const PrizeLimits& limits, int raffleCount,
                               RandomSource& random) {
    const CardPrizes card = PrizesOf(row);
    ScratchOutcome outcome;
    outcome.dollarCard = IsDollarCard(card, limits);
    outcome.hitType = DecideCardOutcome(card, limits, random);
    outcome.choosenList = DealSymbols(outcome.hitType, row.targetId, random);
    outcome.reward = CardPrizeFor(card, outcome.hitType, outcome.dollarCard);
    const float r3 = random.Value();
    if (r3 < row.raffleChance && outcome.hitType != RewardHitType::HitTarget && raffleCount > 0) {
        outcome.hitRaffle = true;
        outcome.raffleIndex = random.Range(0, raffleCount);
        outcome.choosenList[kScratchCellCount - 1] = kScratchRaffleSymbol;
    }
    ShuffleList(random, outcome.choosenList);
    return outcome;
}

bool IsScratchComplete(float revealedShare) {
    return revealedShare >= kScratchCompleteShare;
}

ScratchPayout ScratchPayoutFor(const ScratchOutcome& card, bool adWatched) {
    ScratchPayout payout;
    payout.prize = card.reward;
    if (card.hitType == RewardHitType::HitTarget) return payout;
    payout.popup = card.hitType == RewardHitType::HitOther || card.hitRaffle;
    if (adWatched && payout.popup) payout.prize = WithCardAd(payout.prize);
    if (card.hitRaffle) payout.tickets = adWatched ? kRaffleTicketsWithAd : 1;
    return payout;
}
