#pragma once
// ScratchOutcome: what a scratch card holds, decided when the card is dealt: the outcome, the nine
// symbols under the cover, maybe a raffle ticket, and the prize paid once enough of the cover is
// scratched away. A card shows at most one triple: the goal symbol for the main prize, another symbol
// for the second prize, none when it loses; no filler symbol appears more than twice.
#include <array>
#include <cstdint>

#include "hub/CardOutcome.h"
#include "hub/PrizeLimits.h"
#include "hub/RandomSource.h"
#include "hub/RewardHitType.h"

class GlimScratchData;

constexpr int kScratchCellCount = 9;
constexpr int kScratchRaffleSymbol = 10;  // the cell value drawn as a raffle ticket
// The share of the cover that must be scratched away before the card pays.
constexpr float kScratchCompleteShare = 0.7f;

// Cell values in cell order: symbols 0 to 9, or kScratchRaffleSymbol.
using ScratchCells = std::array<int, kScratchCellCount>;

struct ScratchOutcome {
    RewardHitType hitType = RewardHitType::NoHit;
    bool dollarCard = false;
    ScratchCells choosenList{};  // the symbols dealt, shuffled into cell order
    bool hitRaffle = false;      // the card also carries a raffle ticket
    int raffleIndex = -1;        // the GlimRaffleData row of the ticket, -1 when none
    CardPrize reward;            // tokenReward / dollarReward, paid on completion
};

// Deals a card, drawing in this order:
//   1. the card outcome (DecideCardOutcome, its draws in its order);
//   2. the symbols: HitTarget three goal symbols, HitOther one Range(0, 9) draw for the winning symbol
//      among the nine that are not the goal, then three of it; six filler draws Range(0, n) from the
//      symbols that are neither the goal nor the winning symbol nor already dealt twice (n shrinks as
//      fillers reach two); NoHit the symbols 0 to 8, no draw;
//   3. r3 = Value(): a raffle ticket when r3 < raffleChance, the outcome is not HitTarget and there
//      are raffles; then Range(0, raffleCount) picks the raffle and the ninth symbol dealt becomes the
//      ticket;
//   4. the nine cells shuffled (nine Range draws, the list shuffle).
// The row's targetId is 0 to 9 (the table tool refuses anything else).
ScratchOutcome DealScratchCard(const GlimScratchData& row, const PrizeLimits& limits, int raffleCount,
                               RandomSource& random);

// Whether a card with `revealedShare` (0 to 1) of its cover scratched away is complete.
bool IsScratchComplete(float revealedShare);

// What completing a card pays. A goal win goes straight to the wallet; a second prize or a raffle ticket
// opens the prize popup first, whose ad makes the prize x4 and the ticket 4.
struct ScratchPayout {
    CardPrize prize;
    int32_t tickets = 0;  // for the raffle of raffleIndex
    bool popup = false;
};
ScratchPayout ScratchPayoutFor(const ScratchOutcome& card, bool adWatched);
