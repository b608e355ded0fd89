/*
 * Settles a card in one pass from its row, the wallet limits and the random source, keeping no
 * state of its own. The currency is fixed first, since it selects the budget, the caps and the
 * prize columns. The newcomer rule, the main prize and the second prize are then tried in that
 * order, and the first success ends the decision.
 */
#include "hub/CardOutcome.h"

namespace {
constexpr int32_t kNewPlayerTokens = 500;  // below this wallet and prize a token card always hits
constexpr float kNewPlayerDollars = 10;    // below this wallet and prize a dollar card hits half the time
constexpr float kDollarWalletLimit = 99;   // a dollar prize never takes the wallet past this
constexpr float kCoinFlip = 0.5f;

bool Below(RandomSource& random, float chance) {
    return random.Value() < chance;
}

// NoHit here only means that the newcomer rule did not apply or its draw failed; the caller then
// goes on to the budget rules.
RewardHitType NewPlayerOutcome(const CardPrizes& card, const PrizeLimits& limits, bool dollarCard,
                               RandomSource& random) {
    if (!dollarCard) {
        return limits.coin < kNewPlayerTokens && card.token < kNewPlayerTokens ? RewardHitType::HitTarget
                                                                               : RewardHitType::NoHit;
    }
    const bool eligible = limits.dollar < kNewPlayerDollars && card.dollar < kNewPlayerDollars &&
                          limits.dollar + card.dollar <= kDollarWalletLimit;
    return eligible && Below(random, kCoinFlip) ? RewardHitType::HitTarget : RewardHitType::NoHit;
}

// The coin flip stands last so that a draw is used only once budget and wallet cap have passed;
// moving it would shift every later draw.
bool MainPrizeAllowed(const CardPrizes& card, const PrizeLimits& limits, bool dollarCard, float budget,
                      RandomSource& random) {
    if (!dollarCard) return budget >= float(card.token);
    return budget >= card.dollar && limits.dollar + card.dollar <= kDollarWalletLimit &&
           Below(random, kCoinFlip);
}

// The cap is tested against the multiplied prize, but the budget only against the plain one. With
// otherDollar 5, a wallet of 79 passes (79 + 20 = 99) and one of 80 does not.
bool SecondPrizeAllowed(const CardPrizes& card, const PrizeLimits& limits, bool dollarCard, float budget) {
    if (!dollarCard) return budget >= float(card.otherToken);
    return budget >= card.otherDollar &&
           limits.dollar + float(kCardAdMultiplier) * card.otherDollar <= kDollarWalletLimit;
}
}  // namespace

bool IsDollarCard(const CardPrizes& card, const PrizeLimits& limits) {
    return card.hitType != 0 && limits.haveCashOut;
}

RewardHitType DecideCardOutcome(const CardPrizes& card, const PrizeLimits& limits, RandomSource& random) {
    const bool dollarCard = IsDollarCard(card, limits);
    const float budget = dollarCard ? limits.dollarRelease : limits.coinRelease;
    if (NewPlayerOutcome(card, limits, dollarCard, random) == RewardHitType::HitTarget)
        return RewardHitType::HitTarget;
    if (budget <= 0) return RewardHitType::NoHit;
    // A main prize that is drawn but refused falls through to the second prize, so the card can
    // still win.
    if (Below(random, card.hitTargetChance) && MainPrizeAllowed(card, limits, dollarCard, budget, random))
        return RewardHitType::HitTarget;
    if (Below(random, card.hitOtherChance) && SecondPrizeAllowed(card, limits, dollarCard, budget))
        return RewardHitType::HitOther;
    return RewardHitType::NoHit;
}

// Pass the same dollarCard that the outcome was decided with, or the prize comes from the wrong
// currency's columns.
CardPrize CardPrizeFor(const CardPrizes& card, RewardHitType outcome, bool dollarCard) {
    switch (outcome) {
        case RewardHitType::HitTarget:
            return dollarCard ? CardPrize{0, card.dollar} : CardPrize{card.token, 0};
        case RewardHitType::HitOther:
            return dollarCard ? CardPrize{0, card.otherDollar} : CardPrize{card.otherToken, 0};
        case RewardHitType::NoHit:
            break;
    }
    return {};
}

CardPrize WithCardAd(CardPrize prize) {
    return {prize.tokens * kCardAdMultiplier, prize.dollars * float(kCardAdMultiplier)};
}
