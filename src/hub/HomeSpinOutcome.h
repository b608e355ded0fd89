#pragma once
// HomeSpinOutcome: a spin of the three reels of a home-spin card, decided before the reels turn. The
// three reels carry one shuffled order of the card's ten symbols; three goal symbols pay the main prize,
// three equal other symbols the second prize, three different symbols nothing. The reels are then
// steered so that the symbols decided are the symbols shown.
#include <array>
#include <cstdint>

#include "hub/CardOutcome.h"
#include "hub/PrizeLimits.h"
#include "hub/RandomSource.h"
#include "hub/RewardHitType.h"
#include "hub/WheelAngles.h"

class GlimHomeSpinData;

constexpr int kReelCount = 3;
constexpr int kReelSymbolCount = 10;
// Reel k reads the cell under its window with its own offset; each turns more full turns than the one
// before, so the third stops last.
constexpr std::array<WheelGeometry, kReelCount> kReelGeometry{WheelGeometry{kReelSymbolCount, 3},
                                                              WheelGeometry{kReelSymbolCount, 7},
                                                              WheelGeometry{kReelSymbolCount, 0}};
constexpr std::array<int, kReelCount> kReelBaseTurns{3, 4, 5};

// The symbols 0 to 9 in reel order: cell i of every reel shows symbol order[i].
using ReelOrder = std::array<int, kReelSymbolCount>;
using ReelSymbols = std::array<int, kReelCount>;

// Symbols 0 to 9 shuffled once per opening of the reels (ten Range draws, as the list shuffle makes).
ReelOrder ShuffledReelOrder(RandomSource& random);

struct HomeSpinOutcome {
    RewardHitType hitType = RewardHitType::NoHit;
    bool dollarCard = false;   // pays dollars; decided with the outcome so popup and payout agree
    ReelSymbols hitSymbols{};  // the symbol each reel stops on
};

// Decides a spin: first the card outcome (DecideCardOutcome, its draws in its order), then the symbols:
//   HitTarget: the goal symbol on all three reels (no draw);
//   HitOther: one Range(0, 9) draw among the nine symbols other than the goal, on all three reels;
//   NoHit: symbols 0 to 9 shuffled (ten Range draws) and the first three, one per reel.
// The row's targetId is 0 to 9 (the table tool refuses anything else).
HomeSpinOutcome DecideHomeSpin(const GlimHomeSpinData& row, const PrizeLimits& limits, RandomSource& random);

// The symbol under reel `reel`'s window at its accumulated angle `angle` (degrees).
int SymbolUnderWindow(const ReelOrder& order, int reel, float angle);

struct ReelTurn {
    int extraCount = 0;  // cells to turn beyond the full turns
    int baseTurns = 0;   // full turns
};
// How each reel turns from its current angle to stop on its symbol.
std::array<ReelTurn, kReelCount> SteerReels(const ReelOrder& order, const ReelSymbols& symbols,
                                            const std::array<float, kReelCount>& angles);

// What a spin pays once the third reel has stopped. A goal win goes straight to the wallet; a win on
// another symbol opens the prize popup, which offers x4 for an ad (WithCardAd) and pays what it shows,
// in the card's currency.
struct HomeSpinPayout {
    CardPrize prize;     // before any ad
    bool popup = false;  // HitOther: the prize popup with the ad offer comes first
};
HomeSpinPayout HomeSpinPayoutFor(const GlimHomeSpinData& row, const HomeSpinOutcome& outcome);
