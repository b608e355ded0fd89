#pragma once
// CardOutcome: the prize rules that scratch cards and home-spin reels share. A card is a token card or,
// while dollar prizes are offered, a dollar card; its outcome is decided before anything is shown, from
// the card's row, the wallet and the payout budget. New players are favoured: a token card always hits
// its goal while both the wallet and the prize are below 500 tokens, and a dollar card hits half of the
// time while both are below 10 dollars; these two rules ignore the budget.
#include <cstdint>

#include "hub/PrizeLimits.h"
#include "hub/RandomSource.h"
#include "hub/RewardHitType.h"

// The prize columns of a card row (GlimScratchData, GlimHomeSpinData).
struct CardPrizes {
    int32_t hitType = 0;  // 0 = token card; any other value = dollar card
    int32_t token = 0;
    float dollar = 0;
    int32_t otherToken = 0;
    float otherDollar = 0;
    float hitTargetChance = 0;
    float hitOtherChance = 0;
};

template <class CardRow>
CardPrizes PrizesOf(const CardRow& row) {
    return {row.hitType,     row.token,           row.dollar,        row.otherToken,
            row.otherDollar, row.hitTargetChance, row.hitOtherChance};
}

// A dollar card: the row pays dollars and dollar prizes are offered; otherwise it is played as a token
// card and pays its token prizes.
bool IsDollarCard(const CardPrizes& card, const PrizeLimits& limits);

// The outcome, drawing reals in [0, 1] in this order, each only when the rules get that far:
//   1. token card: HitTarget when Coin < 500 and token < 500 (no draw);
//   2. dollar card with Dollar < 10, dollar < 10 and Dollar + dollar <= 99: one draw, HitTarget below 0.5;
//   3. NoHit when the card's budget (dollar budget for a dollar card, else token budget) is 0 or less;
//   4. draw r1: HitTarget when r1 < hitTargetChance and the budget covers the main prize (a dollar card
//      also needs Dollar + dollar <= 99 and then one more draw below 0.5);
//   5. draw r2: HitOther when r2 < hitOtherChance and the budget covers the second prize (a dollar card
//      also needs Dollar + 4 * otherDollar <= 99, room for the prize with the ad's x4);
//   6. NoHit.
RewardHitType DecideCardOutcome(const CardPrizes& card, const PrizeLimits& limits, RandomSource& random);

// What an outcome pays before any ad: the main prize for HitTarget, the second prize for HitOther, in the
// card's currency (the other field 0); nothing for NoHit.
struct CardPrize {
    int32_t tokens = 0;
    float dollars = 0;
};
CardPrize CardPrizeFor(const CardPrizes& card, RewardHitType outcome, bool dollarCard);

// The second prize is offered x4 for a rewarded ad in its popup; the main prize is paid as it is.
constexpr int32_t kCardAdMultiplier = 4;
CardPrize WithCardAd(CardPrize prize);
