// Scratch cards: the symbols dealt for each outcome with their draws in order, the raffle ticket, the
// one-triple rule over many deals, completion of the scratching, and what completing a card pays.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "data/GlimScratchData.h"
#include "hub/ScratchOutcome.h"
#include "hub/ScriptedRandom.h"

namespace {
using D = ScriptedRandom;

// The prizes are the same for every row built here, so tests that expect 100 tokens or 0.5 dollars
// for the other prize depend on these values. Only the target symbol, the hit type and the three
// chances vary; a chance of 0 or 1 takes the luck out of a roll.
std::unique_ptr<GlimScratchData> Card(int32_t targetId, int32_t hitType, float target, float other,
                                      float raffle) {
    auto row = std::make_unique<GlimScratchData>();
    row->id = "s";
    row->targetId = targetId;
    row->hitType = hitType;
    row->token = 800;
    row->dollar = 2.5f;
    row->otherToken = 100;
    row->otherDollar = 0.5f;
    row->hitTargetChance = target;
    row->hitOtherChance = other;
    row->raffleChance = raffle;
    return row;
}
// Wallet tokens and dollars come first, then the token and dollar budgets, then whether cash-out
// is on. The budgets are zero, yet the goal case below still wins with these limits, because a
// nearly empty wallet falls under the new-player rules.
const PrizeLimits kNewPlayer{100, 0, 0, 0, true};
const PrizeLimits kVeteran{1000, 20, 100000, 100, true};

// Tallies cells by symbol, using the symbol as the index. The eleven slots hold symbols 0 to 9 and
// the raffle ticket at 10; any other value would write outside the array, since nothing checks it.
std::array<int, 11> Counts(const ScratchCells& cells) {
    std::array<int, 11> counts{};
    for (int v : cells) ++counts[size_t(v)];
    return counts;
}
}  // namespace

// Each case scripts the draws in the order the deal must make them: hit rolls if there are any,
// the tripled symbol for the other prize, six fillers, the raffle roll with its raffle index, then
// the shuffle. Changing that order in the deal breaks these cases even if the cards stay fair.
TEST(ScratchOutcomeTest, EachOutcomeDealsItsSymbolsWithItsDraws) {
    struct Case {
        const char* what;
        std::unique_ptr<GlimScratchData> row;
        PrizeLimits limits;
        // Filler draws index a shrinking pool. In the "other" case the target 1 and the tripled 0
        // are out, leaving 2 to 9; index 7 drawn twice deals 9 and 9, which removes 9 from the
        // pool. The bound then drops from 8 to 7, and indices 0 to 3 deal 2, 3, 4 and 5.
        std::vector<std::vector<D::Draw>> draws;
        RewardHitType hitType;
        // Cells after the shuffle. A losing card starts as 0 to 8, and a ticket takes the place of
        // the ninth cell. In the last case the first shuffle draw picks index 0 of 9 and swaps it
        // with the end, so 8 leads and 0 closes the card.
        ScratchCells cells;
        // -1 when no ticket is expected; the loop derives the expected hitRaffle flag from it.
        int raffleIndex;
        int32_t tokens;
    } cases[] = {
        {"goal: fillers stop at two of a kind, and no ticket even when drawn",
         [] {
             // All three chances that matter to a hit are 0, so only the new-player rules can make
             // this card win. The script starts with a filler draw, which proves that no hit roll
             // is made.
             auto row = Card(3, 0, 0, 0, 0.05f);
             row->token = 200;  // a new player's prize
             return row;
         }(),
         kNewPlayer,
         {{D::Int(0, 9, 0), D::Int(0, 9, 0), D::Int(0, 8, 0), D::Int(0, 8, 0), D::Int(0, 7, 0),
           D::Int(0, 7, 0), D::Real(0.0f)},
          D::KeepOrder(9)},
         RewardHitType::HitTarget,
         {3, 3, 3, 0, 0, 1, 1, 2, 2},
         -1,
         200},
        {"other, with a ticket in the ninth cell",
         Card(1, 0, 0.1f, 0.2f, 0.05f),
         kVeteran,
         {{D::Real(0.5f), D::Real(0.1f), D::Int(0, 9, 0), D::Int(0, 8, 7), D::Int(0, 8, 7), D::Int(0, 7, 0),
           D::Int(0, 7, 1), D::Int(0, 7, 2), D::Int(0, 7, 3), D::Real(0.01f), D::Int(0, 2, 1)},
          D::KeepOrder(9)},
         RewardHitType::HitOther,
         {0, 0, 0, 9, 9, 2, 3, 4, 10},
         1,
         100},
        {"no hit, with a ticket",
         Card(1, 0, 0.1f, 0.2f, 0.05f),
         kVeteran,
         {{D::Real(0.5f), D::Real(0.5f), D::Real(0.0f), D::Int(0, 2, 0)}, D::KeepOrder(9)},
         RewardHitType::NoHit,
         {0, 1, 2, 3, 4, 5, 6, 7, 10},
         0,
         0},
        {"no hit, the shuffle moves the cells",
         Card(1, 0, 0.1f, 0.2f, 0.05f),
         kVeteran,
         {{D::Real(0.5f), D::Real(0.5f), D::Real(0.5f), D::Int(0, 9, 0)}, D::KeepOrder(8)},
         RewardHitType::NoHit,
         {8, 1, 2, 3, 4, 5, 6, 7, 0},
         -1,
         0},
    };
    for (const Case& c : cases) {
        std::vector<D::Draw> all;
        // Joins the parts into one flat script, so a case can list its own draws and append
        // KeepOrder for the shuffle.
        for (const auto& part : c.draws) all.insert(all.end(), part.begin(), part.end());
        ScriptedRandom random{all};
        const ScratchOutcome card = DealScratchCard(*c.row, c.limits, 2, random);
        EXPECT_EQ(card.hitType, c.hitType) << c.what;
        EXPECT_EQ(card.choosenList, c.cells) << c.what;
        EXPECT_EQ(card.hitRaffle, c.raffleIndex >= 0) << c.what;
        EXPECT_EQ(card.raffleIndex, c.raffleIndex) << c.what;
        EXPECT_EQ(card.reward.tokens, c.tokens) << c.what;
        // Unscripted draws already fail inside ScriptedRandom; this catches the opposite, a deal
        // that makes fewer draws than expected.
        EXPECT_TRUE(random.Finished()) << c.what << ": " << random.Used() << " draws made";
    }
}

TEST(ScratchOutcomeTest, WithoutRafflesNoTicketIsDealt) {
    // A raffle chance of 1 would give a ticket on any roll, so only the raffle count of 0 passed
    // below can prevent it.
    const auto row = Card(1, 0, 0, 0, 1);
    // One roll and nine shuffle draws are all the deal may use: there are no hit rolls without a
    // budget and no raffle index to choose.
    ScriptedRandom random{{D::Real(0.0f)}, D::KeepOrder(9)};
    const ScratchOutcome card = DealScratchCard(*row, {1000, 20, 0, 0, true}, 0, random);
    EXPECT_FALSE(card.hitRaffle);
    EXPECT_EQ(Counts(card.choosenList)[kScratchRaffleSymbol], 0);
    EXPECT_TRUE(random.Finished());
}

TEST(ScratchOutcomeTest, OverManyDealsACardShowsAtMostOneTriple) {
    const std::unique_ptr<GlimScratchData> rows[] = {Card(3, 0, 0.3f, 0.3f, 0.3f),
                                                     Card(0, 1, 0.3f, 0.5f, 0.3f), Card(9, 0, 1, 1, 1)};
    // The last two entries have no budget, one with a filled wallet and one with cash-out off, so
    // the conditional checks in the loop are both reached.
    const PrizeLimits limits[] = {kNewPlayer, kVeteran, {1000, 20, 0, 0, true}, {100, 1, 0, 0, false}};
    int hits[3] = {};
    for (const auto& row : rows) {
        for (const PrizeLimits& limit : limits) {
            for (unsigned seed = 1; seed <= 300; ++seed) {
                SeededRandom random(seed);
                const ScratchOutcome card = DealScratchCard(*row, limit, 2, random);
                // Relies on the hit types having the values 0 to 2, as they index the three
                // counters.
                ++hits[int(card.hitType)];
                const auto counts = Counts(card.choosenList);
                int triples = 0, tripleSymbol = -1;
                for (int symbol = 0; symbol < 10; ++symbol) {
                    ASSERT_LE(counts[size_t(symbol)], 3) << "seed " << seed;
                    if (counts[size_t(symbol)] == 3) ++triples, tripleSymbol = symbol;
                }
                ASSERT_LE(counts[kScratchRaffleSymbol], 1);
                ASSERT_EQ(card.hitRaffle, counts[kScratchRaffleSymbol] == 1);
                switch (card.hitType) {
                    case RewardHitType::HitTarget:
                        ASSERT_EQ(triples, 1);
                        ASSERT_EQ(tripleSymbol, row->targetId);
                        // The goal card goes without a ticket even on the row whose raffle chance
                        // is 1.
                        ASSERT_FALSE(card.hitRaffle);
                        break;
                    case RewardHitType::HitOther:
                        ASSERT_EQ(triples, 1);
                        // Three target symbols would read as the goal, so the other prize must use
                        // a different symbol.
                        ASSERT_NE(tripleSymbol, row->targetId);
                        break;
                    case RewardHitType::NoHit:
                        // A losing card may show pairs but no three of a kind, or the player would
                        // see a win that isn't paid.
                        ASSERT_EQ(triples, 0);
                        ASSERT_EQ(card.reward.tokens, 0);
                        ASSERT_EQ(card.reward.dollars, 0);
                        break;
                }
                // Cash-out off: a dollar row is a token card and pays tokens.
                if (!limit.haveCashOut) {
                    ASSERT_EQ(card.reward.dollars, 0);
                }
                // Without a budget only the new-player rules win.
                if (limit.coinRelease == 0 && limit.coin >= 500 && limit.dollar >= 10) {
                    ASSERT_EQ(card.hitType, RewardHitType::NoHit);
                }
            }
        }
    }
    // Guards the test itself: if an outcome never came up, its branch of the switch would have
    // checked nothing.
    for (int outcome = 0; outcome < 3; ++outcome) EXPECT_GT(hits[outcome], 0) << "outcome " << outcome;
}

// The limit is inclusive. As a float, 0.7f lies slightly below the double 0.7, so comparing the
// share with a double constant would make the 0.7f case fail.
TEST(ScratchOutcomeTest, ACardIsCompleteOnceSeventyPercentIsScratched) {
    struct Case {
        float share;
        bool complete;
    } cases[] = {{0, false}, {0.3f, false}, {0.69f, false}, {0.7f, true}, {0.75f, true}, {1, true}};
    for (const Case& c : cases) EXPECT_EQ(IsScratchComplete(c.share), c.complete) << c.share;
}

TEST(ScratchOutcomeTest, CompletingACardPaysItsPrizeOnce) {
    // Keeps flag and index consistent: raffle 0 with a ticket, -1 without one.
    auto card = [](RewardHitType hitType, CardPrize reward, bool raffle) {
        ScratchOutcome outcome;
        outcome.hitType = hitType;
        outcome.reward = reward;
        outcome.hitRaffle = raffle;
        outcome.raffleIndex = raffle ? 0 : -1;
        return outcome;
    };
    struct Case {
        const char* what;
        ScratchOutcome card;
        // The ad pays four times the other prize or the ticket: 100 tokens become 400, 0.5 dollars
        // become 2, one ticket becomes 4. The goal stays at 800 even with the ad.
        bool adWatched;
        int32_t tokens;
        float dollars;
        int32_t tickets;
        // The popup is expected for the other prize or a ticket, not for the goal or an empty
        // card.
        bool popup;
    } cases[] = {
        {"goal: straight to the wallet", card(RewardHitType::HitTarget, {800, 0}, false), true, 800, 0, 0,
         false},
        {"other", card(RewardHitType::HitOther, {100, 0}, false), false, 100, 0, 0, true},
        {"other with the ad", card(RewardHitType::HitOther, {100, 0}, false), true, 400, 0, 0, true},
        {"other in dollars with the ad and a ticket", card(RewardHitType::HitOther, {0, 0.5f}, true), true, 0,
         2, 4, true},
        {"a losing card's ticket", card(RewardHitType::NoHit, {}, true), false, 0, 0, 1, true},
        {"a losing card's ticket with the ad", card(RewardHitType::NoHit, {}, true), true, 0, 0, 4, true},
        {"a losing card", card(RewardHitType::NoHit, {}, false), true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ScratchPayout payout = ScratchPayoutFor(c.card, c.adWatched);
        EXPECT_EQ(payout.prize.tokens, c.tokens) << c.what;
        EXPECT_FLOAT_EQ(payout.prize.dollars, c.dollars) << c.what;
        EXPECT_EQ(payout.tickets, c.tickets) << c.what;
        EXPECT_EQ(payout.popup, c.popup) << c.what;
    }
}
