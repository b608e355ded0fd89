// The spin-game wheel's prize choice: the table check, the weighted pick, the payout guard with its
// wallet caps and budgets, the fallback cells, and what each kind of cell pays on either wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "data/GlimSpinGameData.h"
#include "engine/io/Files.h"
#include "hub/ScriptedRandom.h"
#include "hub/SpinGameOutcome.h"

namespace {
using D = ScriptedRandom;
// Values of a row's type column, which the tests also use to build cells of a given kind.
constexpr int32_t kToken = 0, kDollar = 1, kGold = 2, kRaffle = 3;

struct Cell {
    int32_t type;
    float count;
    int32_t chance;
};

// Turns short cell lists into table rows. The id is the size before the push, so it equals the
// cell's index on the wheel. The rows own their data through unique_ptr, so the result must
// outlive any row reference taken from it.
SpinGameRows Rows(const std::vector<Cell>& cells) {
    SpinGameRows rows;
    for (const Cell& c : cells) {
        auto row = std::make_unique<GlimSpinGameData>();
        row->id = std::to_string(rows.size());
        row->type = c.type;
        row->count = c.count;
        row->chance = c.chance;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Fallback cells 0, 2, 4, 6 pay tokens; every kind of prize is on the wheel.
std::vector<Cell> Wheel() {
    // Each entry is kind, count, weight. The 18 weights add up to 130, so cell 0 wins 20 spins in
    // 130 and cell 15, the one-dollar cell, 1 in 130. Tests below name cells by index, so
    // reordering this list changes what they check.
    return {{kToken, 10, 20}, {kDollar, 0.05f, 8}, {kToken, 20, 18},   {kRaffle, 1, 6},  {kToken, 30, 15},
            {kGold, 1, 3},    {kToken, 50, 12},    {kDollar, 0.1f, 6}, {kToken, 100, 8}, {kRaffle, 1, 5},
            {kToken, 200, 5}, {kDollar, 0.25f, 4}, {kToken, 40, 10},   {kGold, 1, 2},    {kToken, 500, 2},
            {kDollar, 1, 1},  {kToken, 1000, 1},   {kRaffle, 1, 4}};
}

// Empty wallets and large budgets: even the 1000-token cell stays clear of cap and budget, so the
// guard refuses nothing on the normal wheel.
PrizeLimits Rich() {
    return {0, 0, 100000, 100000, true};
}

// Must match the cells the guard falls back to, where a draw of k from 0 to 3 stands for cell 2k.
bool IsFallback(int cell) {
    return cell == 0 || cell == 2 || cell == 4 || cell == 6;
}
}  // namespace

// Every broken table is the good wheel with one kind of defect, so a rejection can only come from
// the rule being tested. The message is matched by a fragment, which leaves its wording free but
// keeps the row count or cell number in it.
TEST(SpinGameOutcomeTest, TheTableCheckNamesWhatToFix) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        const char* error;  // nullptr: the table is playable
    } cases[] = {
        {"a good wheel", Wheel(), nullptr},
        {"17 cells",
         [] {
             auto w = Wheel();
             // The wheel needs exactly 18 cells, so one fewer and one more are both tried.
             w.pop_back();
             return w;
         }(),
         "has 17 rows"},
        {"19 cells",
         [] {
             auto w = Wheel();
             w.push_back({kToken, 1, 1});
             return w;
         }(),
         "has 19 rows"},
        {"a negative weight",
         [] {
             auto w = Wheel();
             // The other weights still add up to 127, so checking the total alone would let this
             // table through.
             w[5].chance = -1;
             return w;
         }(),
         "negative weight"},
        {"no weight at all",
         [] {
             auto w = Wheel();
             // With all weights at zero the candidate list would be empty and there would be
             // nothing to draw from.
             for (Cell& c : w) c.chance = 0;
             return w;
         }(),
         "no weight"},
        {"a fallback cell pays raffle tickets",
         [] {
             auto w = Wheel();
             // Fallback cells are paid when a pick is refused, so they may hold tokens only. Cell
             // 4 is used here and cell 0 below, which shows that the check looks beyond the first
             // one.
             w[4].type = kRaffle;
             return w;
         }(),
         "wheel cell 4"},
        {"a fallback cell pays dollars",
         [] {
             auto w = Wheel();
             w[0].type = kDollar;
             return w;
         }(),
         "must pay tokens"},
    };
    for (const Case& c : cases) {
        Engine::Result<> checked = CheckSpinGameTable(Rows(c.cells));
        EXPECT_EQ(checked.ok, c.error == nullptr) << c.what;
        // Only a failed check has a message to compare; a playable table is settled by the ok
        // flag.
        if (c.error) {
            EXPECT_NE(checked.error.find(c.error), std::string::npos) << c.what << ": " << checked.error;
        }
    }
}

// Runs the real table through the same parser and check, so an edit to the data that breaks the
// wheel fails here instead of in play.
TEST(SpinGameOutcomeTest, TheShippedWheelTablePassesTheCheck) {
    std::string text;
    ASSERT_TRUE(Engine::Files::ReadText(
        std::string(TORVI_SOURCE_DIR) + "/assets/tables/12_glimSpinGameData.tsv", text));
    // The parser gets data lines only. If the text had no newline, npos + 1 would wrap to 0 and
    // nothing would be erased.
    text.erase(0, text.find('\n') + 1);  // the header line
    GlimSpinGameDataManager::List rows;
    GlimSpinGameDataManager::Dictionary byId;
    ASSERT_TRUE(GlimSpinGameDataManager::GenerateData(text, rows, byId));
    Engine::Result<> checked = CheckSpinGameTable(rows);
    EXPECT_TRUE(checked) << checked.error;
}

// A cell's index is repeated once per unit of weight: weights 2, 0 and 3 give two 0s, no 1 and
// three 2s. A uniform draw from the list then lands on cell 0 in 2 of 5 cases and on cell 2 in 3
// of 5.
TEST(SpinGameOutcomeTest, EveryCellIsDrawnAsOftenAsItsWeight) {
    const SpinGameRows rows = Rows({{kToken, 1, 2}, {kToken, 1, 0}, {kRaffle, 1, 3}});
    EXPECT_EQ(SpinGameCandidates(rows), (std::vector<int>{0, 0, 2, 2, 2}));
}

// The two limits treat equality differently. A wallet must stay below its cap: 19899 + 100 = 19999
// passes, 19900 + 100 = 20000 is refused. A budget may be used up: 300 gold tokens fit a budget of
// 300 but not 299. The gold wheel's tripling counts before both comparisons, as in 93 + 3 × 1 = 96
// dollars.
TEST(SpinGameOutcomeTest, TheGuardComparesEachPrizeWithItsOwnBudgetAndCap) {
    using W = SpinGameWheel;
    struct Case {
        const char* what;
        Cell cell;
        W wheel;
        // Wallet tokens, wallet dollars, token budget, dollar budget, cash-out. The budget cases
        // leave the other currency's budget rich or empty on purpose, so a guard reading the wrong
        // one gives the wrong answer.
        PrizeLimits limits;
        bool refused;
    } cases[] = {
        {"tokens within cap and budget", {kToken, 100, 1}, W::Normal, {19899, 0, 100, 0, true}, false},
        {"tokens reaching the 20000 cap", {kToken, 100, 1}, W::Normal, {19900, 0, 1000, 1000, true}, true},
        {"gold tokens x3 reaching the cap", {kToken, 100, 1}, W::Gold, {19700, 0, 1000, 1000, true}, true},
        {"tokens over the token budget", {kToken, 100, 1}, W::Normal, {0, 0, 99, 1000, true}, true},
        {"gold tokens x3 over the token budget", {kToken, 100, 1}, W::Gold, {0, 0, 299, 1000, true}, true},
        {"gold tokens judged on the token budget, not the dollar one",
         {kToken, 100, 1},
         W::Gold,
         {0, 0, 300, 0, true},
         false},
        {"dollars within cap and budget", {kDollar, 1, 1}, W::Normal, {0, 94.5f, 0, 1, true}, false},
        {"dollars reaching the 96 cap", {kDollar, 1, 1}, W::Normal, {0, 95, 100, 100, true}, true},
        {"gold dollars x3 reaching the cap", {kDollar, 1, 1}, W::Gold, {0, 93, 100, 100, true}, true},
        {"dollars judged on the dollar budget, not the token one",
         {kDollar, 1, 1},
         W::Normal,
         {0, 0, 100, 0.5f, true},
         true},
        {"gold dollars within the dollar budget",
         {kDollar, 0.25f, 1},
         W::Gold,
         {0, 0, 0, 0.75f, true},
         false},
        {"raffle tickets pass wallet and budget", {kRaffle, 1, 1}, W::Normal, {20000, 96, 0, 0, true}, false},
        {"gold switch on the normal wheel", {kGold, 1, 1}, W::Normal, {20000, 96, 0, 0, true}, false},
        {"gold switch on the gold wheel", {kGold, 1, 1}, W::Gold, Rich(), true},
        {"cash-out off refuses tokens", {kToken, 10, 1}, W::Normal, {0, 0, 1000, 1000, false}, true},
        {"cash-out off refuses raffle tickets", {kRaffle, 1, 1}, W::Normal, {0, 0, 1000, 1000, false}, true},
        {"a prize of nothing fits a budget of nothing", {kToken, 0, 1}, W::Normal, {0, 0, 0, 0, true}, false},
    };
    for (const Case& c : cases) {
        const SpinGameRows rows = Rows({c.cell});
        EXPECT_EQ(SpinGamePickRefused(*rows[0], c.wheel, c.limits), c.refused) << c.what;
    }
}

// A refusal costs exactly one more draw, Range(0, 4), and its cell is final. With cash-out off the
// guard would refuse tokens too, so judging the fallback cell again could never settle.
TEST(SpinGameOutcomeTest, ARefusedPickDrawsOneOfTheFallbackCells) {
    const SpinGameRows rows = Rows(Wheel());
    const std::vector<int> candidates = SpinGameCandidates(rows);
    const int n = int(candidates.size());
    // Equal indices sit together in the candidate list, so this is the number of candidates before
    // cell 15: 124 of 130. It is computed so that the script follows changes to the weights.
    const int firstOfCell15 = int(std::find(candidates.begin(), candidates.end(), 15) - candidates.begin());
    struct Case {
        const char* what;
        SpinGameWheel wheel;
        PrizeLimits limits;
        // In the cash-out case the first draw already picks cell 0, itself a fallback cell; it is
        // refused all the same and the second draw moves the prize to cell 6.
        std::vector<ScriptedRandom::Draw> draws;
        int hitIndex;
        bool refused;
    } cases[] = {
        {"the dollar cell is paid", SpinGameWheel::Normal, Rich(), {D::Int(0, n, firstOfCell15)}, 15, false},
        {"the dollar cell at the cap: fallback cell 4",
         SpinGameWheel::Normal,
         {0, 95, 100, 100, true},
         {D::Int(0, n, firstOfCell15), D::Int(0, 4, 2)},
         4,
         true},
        {"cash-out off: fallback cell 6",
         SpinGameWheel::Normal,
         {0, 0, 100, 100, false},
         {D::Int(0, n, 0), D::Int(0, 4, 3)},
         6,
         true},
    };
    for (const Case& c : cases) {
        ScriptedRandom random{c.draws};
        const SpinGameChoice choice = ChooseSpinGameCell(candidates, rows, c.wheel, c.limits, random);
        EXPECT_EQ(choice.hitIndex, c.hitIndex) << c.what;
        EXPECT_EQ(choice.refused, c.refused) << c.what;
        // Also proves that an accepted pick makes no second draw.
        EXPECT_TRUE(random.Finished()) << c.what;
    }
}

TEST(SpinGameOutcomeTest, OverManySpinsTheGuardOnlyEverLandsOnFallbackCells) {
    const SpinGameRows rows = Rows(Wheel());
    const std::vector<int> candidates = SpinGameCandidates(rows);
    struct Case {
        const char* what;
        SpinGameWheel wheel;
        PrizeLimits limits;
    } cases[] = {
        {"cash-out off", SpinGameWheel::Normal, {0, 0, 100000, 100000, false}},
        {"cash-out off, gold", SpinGameWheel::Gold, {0, 0, 100000, 100000, false}},
        {"wallets at their caps", SpinGameWheel::Normal, {19999, 95.99f, 100000, 100000, true}},
        {"no budget", SpinGameWheel::Gold, {0, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so its size is the number of different cells paid under those
        // limits.
        std::map<int, int> paid;
        for (unsigned seed = 1; seed <= 4000; ++seed) {
            SeededRandom random(seed);
            const SpinGameChoice choice = ChooseSpinGameCell(candidates, rows, c.wheel, c.limits, random);
            const int32_t type = rows[size_t(choice.hitIndex)]->type;
            // Raffle and gold cells don't touch wallet or budget, so with cash-out on they may
            // still win outside the fallback cells. With cash-out off no other cell may.
            if (type == kToken || type == kDollar || !c.limits.haveCashOut) {
                ASSERT_TRUE(IsFallback(choice.hitIndex)) << c.what << ": cell " << choice.hitIndex;
            }
            if (c.wheel == SpinGameWheel::Gold) {
                // A gold switch on the gold wheel is refused, and the fallback cells pay tokens,
                // so this kind can't come out.
                ASSERT_NE(type, kGold) << c.what;
            }
            ++paid[choice.hitIndex];
        }
        if (!c.limits.haveCashOut) {
            EXPECT_EQ(paid.size(), 4u) << c.what;  // each fallback cell, with equal chance
            for (const auto& [cell, times] : paid)
                EXPECT_NEAR(times, 1000, 150) << c.what << " cell " << cell;
        }
    }
}

// The counterpart of the guard tests: with nothing refused, the share of wins must follow the
// weights alone.
TEST(SpinGameOutcomeTest, WithRoomEveryCellWinsAsOftenAsItsWeight) {
    const SpinGameRows rows = Rows(Wheel());
    const std::vector<int> candidates = SpinGameCandidates(rows);
    std::map<int, int> paid;
    const int spins = 20000;
    // A fixed seed repeats the same run, but the standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may give other counts.
    SeededRandom random(7);
    for (int i = 0; i < spins; ++i)
        ++paid[ChooseSpinGameCell(candidates, rows, SpinGameWheel::Normal, Rich(), random).hitIndex];
    for (int cell = 0; cell < kSpinGameCellCount; ++cell) {
        // Here candidates.size() is the total weight. For cell 0 that is 20000 × 20 / 130, about
        // 3077 wins; for a cell of weight 1, about 154.
        const double expected = double(spins) * rows[size_t(cell)]->chance / double(candidates.size());
        // The spread of such a count is close to the square root of its expected value, so this
        // allows about four standard deviations: 223 for cell 0 and 51 for a cell of weight 1. A
        // cell that never won reads as 0 from the map and fails.
        EXPECT_NEAR(paid[cell], expected, 4 * std::sqrt(expected) + 1) << "cell " << cell;
    }
}

// The ad offer is judged on the final amount, after the gold wheel's tripling: 16 × 3 = 48 tokens
// still get it, 20 × 3 = 60 don't, and exactly 50 is already too much. The gold wheel lasts one
// spin: whatever it lands on, the next wheel is the normal one.
TEST(SpinGameOutcomeTest, EachKindOfCellPaysOnEitherWheel) {
    using W = SpinGameWheel;
    struct Case {
        const char* what;
        Cell cell;
        W wheel;
        // Only a raffle cell draws, once, to choose between the two raffles. Three gold tickets
        // share that one draw and so go to the same raffle.
        std::vector<ScriptedRandom::Draw> draws;
        int32_t tokens;
        float dollars;
        int32_t tickets;
        // -1 where no ticket is won.
        int raffle;
        bool adOffer;
        W next;
    } cases[] = {
        {"tokens, truncated", {kToken, 10.7f, 1}, W::Normal, {}, 10, 0, 0, -1, true, W::Normal},
        {"tokens at 50: no ad offer", {kToken, 50, 1}, W::Normal, {}, 50, 0, 0, -1, false, W::Normal},
        {"gold tokens x3, then the normal wheel",
         {kToken, 16, 1},
         W::Gold,
         {},
         48,
         0,
         0,
         -1,
         true,
         W::Normal},
        {"gold tokens x3 past the offer", {kToken, 20, 1}, W::Gold, {}, 60, 0, 0, -1, false, W::Normal},
        {"dollars", {kDollar, 0.25f, 1}, W::Normal, {}, 0, 0.25f, 0, -1, true, W::Normal},
        {"gold dollars x3 past the offer",
         {kDollar, 0.25f, 1},
         W::Gold,
         {},
         0,
         0.75f,
         0,
         -1,
         false,
         W::Normal},
        {"gold switch", {kGold, 1, 1}, W::Normal, {}, 0, 0, 0, -1, false, W::Gold},
        {"gold switch on the gold wheel pays nothing",
         {kGold, 1, 1},
         W::Gold,
         {},
         0,
         0,
         0,
         -1,
         false,
         W::Normal},
        {"a raffle ticket", {kRaffle, 1, 1}, W::Normal, {D::Int(0, 2, 1)}, 0, 0, 1, 1, false, W::Normal},
        {"gold: three raffle tickets",
         {kRaffle, 1, 1},
         W::Gold,
         {D::Int(0, 2, 0)},
         0,
         0,
         3,
         0,
         false,
         W::Normal},
        {"an unknown kind pays nothing", {9, 5, 1}, W::Gold, {}, 0, 0, 0, -1, false, W::Normal},
    };
    for (const Case& c : cases) {
        const SpinGameRows rows = Rows({c.cell});
        ScriptedRandom random{c.draws};
        // The 2 is the number of raffles and becomes the upper bound of the raffle draw.
        const SpinGamePayout payout = SpinGamePayoutFor(*rows[0], c.wheel, 2, random);
        EXPECT_EQ(payout.tokens, c.tokens) << c.what;
        EXPECT_FLOAT_EQ(payout.dollars, c.dollars) << c.what;
        EXPECT_EQ(payout.tickets, c.tickets) << c.what;
        EXPECT_EQ(payout.raffleIndex, c.raffle) << c.what;
        EXPECT_EQ(payout.adOffer, c.adOffer) << c.what;
        EXPECT_EQ(payout.nextWheel, c.next) << c.what;
        EXPECT_TRUE(random.Finished()) << c.what;
    }
    const SpinGameRows raffle = Rows({{kRaffle, 1, 1}});
    // Empty braces make an empty script, so any draw fails the test: with zero raffles there must
    // be no attempt to choose one.
    ScriptedRandom noDraws{};
    EXPECT_EQ(SpinGamePayoutFor(*raffle[0], W::Normal, 0, noDraws).tickets, 0)
        << "no raffles to hold a ticket";
}

TEST(SpinGameOutcomeTest, TheAdMultipliesOnlyWhatItWasOfferedFor) {
    SpinGamePayout small{0, 10, 0, 0, -1, true, SpinGameWheel::Normal};
    EXPECT_EQ(WithSpinGameAd(small).tokens, 40);
    SpinGamePayout dollars{1, 0, 0.25f, 0, -1, true, SpinGameWheel::Normal};
    EXPECT_FLOAT_EQ(WithSpinGameAd(dollars).dollars, 1.0f);
    SpinGamePayout large{0, 60, 0, 0, -1, false, SpinGameWheel::Normal};
    EXPECT_EQ(WithSpinGameAd(large).tokens, 60);
    // Tickets have a rule of their own: the ad doubles them, 3 to 6, although the offer flag is
    // false.
    SpinGamePayout tickets{3, 0, 0, 3, 1, false, SpinGameWheel::Normal};
    EXPECT_EQ(WithSpinGameAd(tickets).tickets, 6);
}
