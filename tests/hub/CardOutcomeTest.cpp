// The outcome rules shared by scratch cards and home-spin reels, with every random draw scripted: which
// draws are made, in which order, and what each rule decides. Then what each outcome pays.
#include <gtest/gtest.h>

#include "hub/CardOutcome.h"
#include "hub/ScriptedRandom.h"

namespace {
using D = ScriptedRandom;

// In order: card type (1 for a dollar row), main prize in tokens and in dollars, second prize in
// tokens and in dollars, then the chances of the main and the second prize. This card can win 800
// or 200 tokens.
CardPrizes TokenCard() {
    return {0, 800, 0, 200, 0, 0.1f, 0.2f};
}
CardPrizes DollarCard() {
    return {1, 0, 2.5f, 0, 0.5f, 0.1f, 0.2f};
}
// First what the player holds, in tokens and in dollars, then what the budget can still pay in
// each. Cash-out is on unless a case turns it off.
PrizeLimits Limits(int coin, float dollar, float coinRelease, float dollarRelease, bool cashOut = true) {
    return {coin, dollar, coinRelease, dollarRelease, cashOut};
}
}  // namespace

// A draw wins when it lies strictly below the chance: 0.05 wins against 0.1, but 0.1 itself does
// not. A main prize that is drawn but not covered passes on to the second draw. For a dollar card,
// what the player holds plus the prize may not exceed 99: 97 + 2.5 rules out the main prize, while
// the second counts four times, so 97 + 4 x 0.5 = 99 just passes and 97.5 + 2 does not.
TEST(CardOutcomeTest, RulesAndTheirDrawsInOrder) {
    struct Case {
        const char* what;
        CardPrizes card;
        PrizeLimits limits;
        // The draws the rule is expected to ask for, in order. An empty list means that it decides
        // without chance.
        std::vector<ScriptedRandom::Draw> draws;
        RewardHitType outcome;
    } cases[] = {
        {"new player, small token prize: always the goal, whatever the budget",
         {0, 200, 0, 0, 0, 0, 0},
         Limits(100, 0, 0, 0),
         {},
         RewardHitType::HitTarget},
        {"a 500-token prize is not a new player's",
         {0, 500, 0, 0, 0, 1, 1},
         Limits(100, 0, 0, 0),
         {},
         RewardHitType::NoHit},
        {"no token budget: no draw, no prize", TokenCard(), Limits(600, 0, 0, 100), {}, RewardHitType::NoHit},
        {"main prize drawn and covered",
         TokenCard(),
         Limits(600, 0, 800, 0),
         {D::Real(0.05f)},
         RewardHitType::HitTarget},
        {"main prize drawn but over the budget: on to the second",
         TokenCard(),
         Limits(600, 0, 799, 0),
         {D::Real(0.05f), D::Real(0.1f)},
         RewardHitType::HitOther},
        {"second prize over the budget",
         TokenCard(),
         Limits(600, 0, 199, 0),
         {D::Real(0.5f), D::Real(0.1f)},
         RewardHitType::NoHit},
        {"neither drawn",
         TokenCard(),
         Limits(600, 0, 1000, 0),
         {D::Real(0.1f), D::Real(0.2f)},
         RewardHitType::NoHit},
        {"new player, dollar card: the coin flip wins",
         DollarCard(),
         Limits(600, 1, 0, 0),
         {D::Real(0.4f)},
         RewardHitType::HitTarget},
        {"new player, dollar card: the coin flip loses, no budget",
         DollarCard(),
         Limits(600, 1, 100, 0),
         {D::Real(0.5f)},
         RewardHitType::NoHit},
        {"dollar card: drawn, covered, and the second flip wins",
         DollarCard(),
         Limits(0, 20, 0, 10),
         {D::Real(0.05f), D::Real(0.3f)},
         RewardHitType::HitTarget},
        {"dollar card: drawn, covered, the second flip loses",
         DollarCard(),
         Limits(0, 20, 0, 10),
         {D::Real(0.05f), D::Real(0.9f), D::Real(0.1f)},
         RewardHitType::HitOther},
        {"dollar card: the main prize would pass 99 dollars, no flip",
         DollarCard(),
         Limits(0, 97, 0, 10),
         {D::Real(0.05f), D::Real(0.9f)},
         RewardHitType::NoHit},
        {"dollar card: four times the second prize would pass 99 dollars",
         DollarCard(),
         Limits(0, 97.5f, 0, 10),
         {D::Real(0.5f), D::Real(0.1f)},
         RewardHitType::NoHit},
        {"dollar card: four times the second prize reaches exactly 99",
         DollarCard(),
         Limits(0, 97, 0, 10),
         {D::Real(0.5f), D::Real(0.1f)},
         RewardHitType::HitOther},
        {"dollar card judged on the dollar budget",
         DollarCard(),
         Limits(0, 20, 1000, 0),
         {},
         RewardHitType::NoHit},
        {"cash-out off: a dollar row is a token card, and a new player's",
         {1, 200, 2.5f, 0, 0.5f, 0, 0},
         Limits(100, 1, 0, 100, false),
         {},
         RewardHitType::HitTarget},
        {"cash-out off: a dollar row is judged on the token budget",
         {1, 800, 2.5f, 200, 0.5f, 0.1f, 0.2f},
         Limits(600, 1, 0, 100, false),
         {},
         RewardHitType::NoHit},
    };
    for (const Case& c : cases) {
        ScriptedRandom random{c.draws};
        EXPECT_EQ(DecideCardOutcome(c.card, c.limits, random), c.outcome) << c.what;
        // The right outcome is not enough: a scripted draw left over means that a rule was skipped
        // or decided too early.
        EXPECT_TRUE(random.Finished()) << c.what << ": " << random.Used() << " draws made";
    }
}

TEST(CardOutcomeTest, EachOutcomePaysItsPrizeInTheCardsCurrency) {
    // Both currencies are filled in for both prizes, so paying from the wrong column would show.
    const CardPrizes card{1, 800, 2.5f, 200, 0.5f, 0, 0};
    struct Case {
        RewardHitType outcome;
        // Given apart from the card's own type: this row is a dollar row, yet it pays 800 tokens
        // when played as a token card, as happens with cash-out off.
        bool dollarCard;
        int32_t tokens;
        float dollars;
    } cases[] = {
        {RewardHitType::HitTarget, false, 800, 0}, {RewardHitType::HitTarget, true, 0, 2.5f},
        {RewardHitType::HitOther, false, 200, 0},  {RewardHitType::HitOther, true, 0, 0.5f},
        {RewardHitType::NoHit, false, 0, 0},       {RewardHitType::NoHit, true, 0, 0},
    };
    for (const Case& c : cases) {
        const CardPrize prize = CardPrizeFor(card, c.outcome, c.dollarCard);
        EXPECT_EQ(prize.tokens, c.tokens) << int(c.outcome) << " " << c.dollarCard;
        EXPECT_FLOAT_EQ(prize.dollars, c.dollars) << int(c.outcome) << " " << c.dollarCard;
    }
    // The ad multiplies both amounts by four, the same factor the 99-dollar rule applies to the
    // second prize in advance.
    const CardPrize withAd = WithCardAd({200, 0.5f});
    EXPECT_EQ(withAd.tokens, 800);
    EXPECT_FLOAT_EQ(withAd.dollars, 2.0f);
}
