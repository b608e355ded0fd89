// The cell under a disc's pointer and the stop angle for a chosen cell: they must agree for every start
// angle, also for angles the engine reads back in (-180, 180], so the cell shown is the cell paid.
#include <gtest/gtest.h>

#include <cmath>

#include "hub/ScriptedRandom.h"
#include "hub/WheelAngles.h"

namespace {
constexpr WheelGeometry kWheel{18, 0};
constexpr WheelGeometry kFirstReel{10, 3};

// An angle as the engine reads a rotation back: the same orientation, in (-180, 180].
float EngineReadback(double angle) {
    double folded = std::fmod(angle, 360.0);
    if (folded > 180.0) folded -= 360.0;
    if (folded <= -180.0) folded += 360.0;
    return float(folded);
}
}  // namespace

TEST(WheelAnglesTest, TheCellUnderThePointerFoldsEveryAngleIntoOneTurn) {
    struct Case {
        WheelGeometry wheel;
        float angle;
        int cell;
    } cases[] = {
        {kWheel, 0, 0},       {kWheel, 18.5f, 0}, {kWheel, 19.5f, 1},  {kWheel, 350, 17},
        {kWheel, 359.5f, 0},  {kWheel, 360, 0},   {kWheel, 1460, 1},   {kWheel, -10, 17},
        {kWheel, -20, 17},    {kWheel, -21, 16},  {kWheel, -180, 9},   {kWheel, -0.5f, 0},
        {kWheel, -1080, 0},   {kFirstReel, 0, 3}, {kFirstReel, 36, 4}, {kFirstReel, 252, 0},
        {kFirstReel, -36, 2}, {{10, 7}, 0, 7},    {{10, 0}, 359, 9},   {{10, 0}, -1, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellUnderPointer(c.wheel, c.angle), c.cell)
            << c.wheel.cellCount << " cells, offset " << c.wheel.pointerOffset << ", angle " << c.angle;
}

TEST(WheelAnglesTest, TheTurnGoesForwardOntoTheChosenCell) {
    struct Case {
        WheelGeometry wheel;
        float angle;
        int cell, baseTurns, extra;
        float turn;
    } cases[] = {
        {kWheel, 350, 0, 3, 1, 1100},  // from cell 17 to cell 0: three turns and one cell
        {kWheel, 0, 0, 3, 0, 1080},    // already there: three full turns
        {kWheel, 0, 17, 3, 17, 1420},   {kWheel, -10, 0, 3, 1, 1100},  // the engine's reading of 350
        {kFirstReel, 0, 2, 3, 9, 1404},                                // the first reel reads cell 3 at 0
    };
    for (const Case& c : cases) {
        const int extra = ExtraCells(c.wheel, CellUnderPointer(c.wheel, c.angle), c.cell);
        EXPECT_EQ(extra, c.extra) << c.angle << " -> " << c.cell;
        EXPECT_FLOAT_EQ(TurnDegrees(c.wheel, extra, c.baseTurns), c.turn) << c.angle << " -> " << c.cell;
        EXPECT_FLOAT_EQ(StopAngle(c.wheel, c.angle, c.cell, c.baseTurns), c.angle + c.turn);
    }
}

TEST(WheelAnglesTest, AfterManySpinsTheCellShownIsTheCellChosen) {
    const WheelGeometry wheels[] = {kWheel, kFirstReel, {10, 7}, {10, 0}};
    for (const WheelGeometry& wheel : wheels) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SeededRandom random(seed);
            // Start anywhere, also between cells and below zero, as a disc may be set up.
            float angle = float(random.Range(-720, 720)) + 0.25f * float(random.Range(0, 4));
            for (int spin = 0; spin < 200; ++spin) {
                const int chosen = random.Range(0, wheel.cellCount);
                const float before = angle;
                angle = StopAngle(wheel, angle, chosen, 3);
                ASSERT_EQ(CellUnderPointer(wheel, angle), chosen) << "seed " << seed << " spin " << spin;
                ASSERT_EQ(CellUnderPointer(wheel, EngineReadback(angle)), chosen)
                    << "seed " << seed << " spin " << spin << " angle " << angle;
                ASSERT_GE(angle - before, 3 * 360.0f);
                ASSERT_LT(angle - before, 4 * 360.0f);
            }
        }
    }
}
