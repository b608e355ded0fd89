// The home-spin reels: the symbols decided for each outcome with their draws in order, the reels
// steered onto them from any angle, and what a spin pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "data/GlimHomeSpinData.h"
#include "hub/HomeSpinOutcome.h"
#include "hub/ScriptedRandom.h"

namespace {
using D = ScriptedRandom;

// Builds a row whose goal symbol is 3, the number the expected reels below rely on. The last two
// arguments are the chances of the main and the second prize.
std::unique_ptr<GlimHomeSpinData> Card(int32_t hitType, int32_t token, float dollar, int32_t otherToken,
                                       float otherDollar, float target, float other) {
    auto row = std::make_unique<GlimHomeSpinData>();
    row->id = "h";
    row->targetId = 3;
    row->hitType = hitType;
    row->token = token;
    row->dollar = dollar;
    row->otherToken = otherToken;
    row->otherDollar = otherDollar;
    row->hitTargetChance = target;
    row->hitOtherChance = other;
    return row;
}
// Holds too much for the new-player rules and has budget enough for every prize in this file, so
// the draws alone decide.
const PrizeLimits kVeteran{1000, 20, 100000, 100, true};
}  // namespace

TEST(HomeSpinOutcomeTest, EachOutcomeShowsItsSymbolsWithItsDraws) {
    const auto tokenCard = Card(0, 800, 0, 200, 0, 0.1f, 0.2f);
    std::vector<D::Draw> noHitShuffle;  // symbols 0..9 shuffled into 9, 1, 2, ..., 8, 0: swap the ends only
    // The first draw of the shuffle picks place 0 as the partner of the last place, which brings 9
    // to the front and 0 to the end. KeepOrder(9) then scripts the draws for the other nine places
    // so that they stay put.
    noHitShuffle.push_back(D::Int(0, 10, 0));
    for (const D::Draw& d : D::KeepOrder(9)) noHitShuffle.push_back(d);
    struct Case {
        const char* what;
        int32_t token;
        PrizeLimits limits;
        // Kept in parts so that a case can append the whole shuffle to its own draws; the loop
        // joins them into one script. For the second prize the symbol is drawn from the nine that
        // are not the goal: a draw of 3 moves past goal symbol 3 and gives 4, while 0 stays 0.
        std::vector<std::vector<D::Draw>> draws;
        RewardHitType hitType;
        ReelSymbols symbols;
    } cases[] = {
        {"goal: three goal symbols", 800, kVeteran, {{D::Real(0.05f)}}, RewardHitType::HitTarget, {3, 3, 3}},
        {"other: the draw skips the goal symbol",
         800,
         kVeteran,
         {{D::Real(0.5f), D::Real(0.1f), D::Int(0, 9, 3)}},
         RewardHitType::HitOther,
         {4, 4, 4}},
        {"other: the first symbol",
         800,
         kVeteran,
         {{D::Real(0.5f), D::Real(0.1f), D::Int(0, 9, 0)}},
         RewardHitType::HitOther,
         {0, 0, 0}},
        {"no hit: the first three of a shuffle",
         800,
         kVeteran,
         {{D::Real(0.5f), D::Real(0.5f)}, noHitShuffle},
         RewardHitType::NoHit,
         {9, 1, 2}},
        {"a new player's first token card hits, no draw",
         200,
         {100, 0, 0, 0, true},
         {},
         RewardHitType::HitTarget,
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        std::vector<D::Draw> all;
        for (const auto& part : c.draws) all.insert(all.end(), part.begin(), part.end());
        ScriptedRandom draws{all};
        // The row is shared by all cases, so its main prize is set anew each time. The 200 tokens
        // of the last case, with 100 held, make it a new player's card.
        tokenCard->token = c.token;
        const HomeSpinOutcome outcome = DecideHomeSpin(*tokenCard, c.limits, draws);
        EXPECT_EQ(outcome.hitType, c.hitType) << c.what;
        EXPECT_EQ(outcome.hitSymbols, c.symbols) << c.what;
        EXPECT_TRUE(draws.Finished()) << c.what;
    }
}

TEST(HomeSpinOutcomeTest, OverManySpinsAHitShowsOneSymbolThriceAndAMissThreeDifferent) {
    // The third card has both chances at 1, so with a sufficient budget its main prize is certain
    // and a miss can come from the limits alone.
    const std::unique_ptr<GlimHomeSpinData> cards[] = {Card(0, 800, 0, 200, 0, 0.3f, 0.3f),
                                                       Card(1, 0, 2.5f, 0, 0.5f, 0.3f, 0.3f),
                                                       Card(0, 800, 0, 200, 0, 1, 1)};
    // A veteran with budget, the same holdings without any, and a new player without budget. The
    // second entry is the one the last check of the loop picks out; both its budgets are zero, so
    // testing the token budget there also covers the dollar card.
    const PrizeLimits limits[] = {kVeteran, {1000, 20, 0, 0, true}, {100, 1, 0, 0, true}};
    for (const auto& card : cards) {
        for (const PrizeLimits& limit : limits) {
            for (unsigned seed = 1; seed <= 300; ++seed) {
                SeededRandom random(seed);
                const HomeSpinOutcome outcome = DecideHomeSpin(*card, limit, random);
                const std::set<int> distinct(outcome.hitSymbols.begin(), outcome.hitSymbols.end());
                switch (outcome.hitType) {
                    case RewardHitType::HitTarget:
                        ASSERT_EQ(outcome.hitSymbols, (ReelSymbols{3, 3, 3}));
                        break;
                    case RewardHitType::HitOther:
                        ASSERT_EQ(distinct.size(), 1u);
                        ASSERT_NE(outcome.hitSymbols[0], 3);
                        break;
                    case RewardHitType::NoHit:
                        // Three different symbols, so a miss does not even show a pair.
                        ASSERT_EQ(distinct.size(), 3u);
                        break;
                }
                for (int symbol : outcome.hitSymbols) ASSERT_TRUE(symbol >= 0 && symbol < kReelSymbolCount);
                // Without a budget only the new-player rules can win.
                if (limit.coinRelease == 0 && limit.coin >= 500 && limit.dollar >= 10) {
                    ASSERT_EQ(outcome.hitType, RewardHitType::NoHit) << "seed " << seed;
                }
            }
        }
    }
}

TEST(HomeSpinOutcomeTest, TheReelsStopOnTheDecidedSymbols) {
    // The first reel reads cell 3 at angle 0: to the symbol at position 2 it turns three turns and 9 cells.
    ReelOrder identity;
    // With symbol i in cell i, the symbol under the window is also the cell number, which makes
    // the expected turns easy to work out.
    for (int i = 0; i < kReelSymbolCount; ++i) identity[size_t(i)] = i;
    EXPECT_EQ(SymbolUnderWindow(identity, 0, 0), 3);
    // From cell 3, nine cells further is 12, which wraps to 2 on a reel of ten. The second reel
    // already shows 7 at angle 0, so it needs no extra cells.
    const auto first = SteerReels(identity, {2, 7, 0}, {0, 0, 0});
    EXPECT_EQ(first[0].extraCount, 9);
    EXPECT_EQ(first[0].baseTurns, 3);
    EXPECT_EQ(first[1].extraCount, 0);
    EXPECT_EQ(first[2].baseTurns, 5);

    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeededRandom random(seed);
        const ReelOrder order = ShuffledReelOrder(random);
        std::array<float, kReelCount> angles{};
        // A cell is 36 degrees, a tenth of a turn. Starting angles are whole cells and may be
        // negative, so the wrap has to work in both directions.
        for (float& a : angles) a = float(36 * random.Range(-10, 10));
        // The angles are not reset between spins, so each spin is steered from where the last one
        // stopped and the totals grow over several turns.
        for (int spin = 0; spin < 20; ++spin) {
            const ReelSymbols symbols{random.Range(0, 10), random.Range(0, 10), random.Range(0, 10)};
            const auto turns = SteerReels(order, symbols, angles);
            for (int k = 0; k < kReelCount; ++k) {
                // Adds the turn to the old angle, as steering is relative to it; the full turns
                // change the angle but not the symbol.
                angles[size_t(k)] += TurnDegrees(kReelGeometry[size_t(k)], turns[size_t(k)].extraCount,
                                                 turns[size_t(k)].baseTurns);
                ASSERT_EQ(SymbolUnderWindow(order, k, angles[size_t(k)]), symbols[size_t(k)])
                    << "seed " << seed << " reel " << k;
            }
        }
    }
}

TEST(HomeSpinOutcomeTest, TheOpeningShuffleHoldsEverySymbolOnce) {
    SeededRandom random(3);
    ReelOrder order = ShuffledReelOrder(random);
    // Once sorted, a complete set reads 0 to 9 in place; a doubled or lost symbol would shift at
    // least one entry.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < kReelSymbolCount; ++i) EXPECT_EQ(order[size_t(i)], i);
}

TEST(HomeSpinOutcomeTest, ASpinPaysWhatItShows) {
    struct Case {
        const char* what;
        std::unique_ptr<GlimHomeSpinData> row;
        // Hit type, whether the card was played for dollars, and the symbols, which stay at their
        // defaults here because the expected pay follows from the other two.
        HomeSpinOutcome outcome;
        int32_t tokens;
        float dollars;
        // Expected for the second prize in either currency, but not for the main prize or a miss.
        bool popup;
    } cases[] = {
        {"goal on a token card",
         Card(0, 800, 0, 200, 0, 0, 0),
         {RewardHitType::HitTarget, false, {}},
         800,
         0,
         false},
        {"goal on a dollar card",
         Card(1, 0, 2.5f, 0, 0.5f, 0, 0),
         {RewardHitType::HitTarget, true, {}},
         0,
         2.5f,
         false},
        {"other on a token card",
         Card(0, 800, 0, 200, 0, 0, 0),
         {RewardHitType::HitOther, false, {}},
         200,
         0,
         true},
        {"other on a dollar card without a main dollar prize pays its popup's dollars",
         Card(1, 0, 0, 0, 0.5f, 0, 0),
         {RewardHitType::HitOther, true, {}},
         0,
         0.5f,
         true},
        {"a dollar row played as a token card",
         Card(1, 800, 2.5f, 200, 0.5f, 0, 0),
         {RewardHitType::HitOther, false, {}},
         200,
         0,
         true},
        {"no hit", Card(0, 800, 0, 200, 0, 0, 0), {RewardHitType::NoHit, false, {}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Takes both the row and the outcome: the row supplies the amounts, the outcome's flag the
        // currency. The dollar row played as a token card therefore pays 200 tokens and not 0.5
        // dollars.
        const HomeSpinPayout payout = HomeSpinPayoutFor(*c.row, c.outcome);
        EXPECT_EQ(payout.prize.tokens, c.tokens) << c.what;
        EXPECT_FLOAT_EQ(payout.prize.dollars, c.dollars) << c.what;
        EXPECT_EQ(payout.popup, c.popup) << c.what;
    }
}
