// The turning motion shared by the hub's wheel and reels, and the table-free framework wheel: where a
// turn goes on its way and where it ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "hub/ScriptedRandom.h"
#include "hub/games/DiscTurn.h"
#include "hub/games/WheelController.h"
#include "support/EngineFixture.h"

namespace {

// Steps a bare DiscTurn by hand at 60 frames a second, then runs a WheelController on scene
// objects through the engine fixture's clock. The controller draws its cell and roll count in
// Init, and StartRoll then turns the disc to that result and reports the cell to its callback. The
// tests compare what was drawn beforehand with where the disc stops.
TEST(DiscTurnTest, SwingsBackFirstThenEasesOutOntoTheEndAngleInTotalOverSpeedSeconds) {
    struct Case {
        float start, total, speed;
    };
    for (const Case& c : {Case{0, 1080, 360}, Case{350, 1100, 360}, Case{-170, 1800, 360}}) {
        SCOPED_TRACE(c.start);
        DiscTurn turn;
        turn.Begin(c.start, c.total, c.speed);
        EXPECT_FLOAT_EQ(turn.Duration(), c.total / c.speed);
        float lowest = c.start, last = c.start;
        bool backwardsAfterSwing = false;
        int arrivals = 0;
        // Two frames more than the turn nominally needs: 1080 / 360 is 3 s, so 182 frames instead
        // of 180. They absorb rounding in the summed steps and would show a second arrival.
        for (int frame = 0; frame < int(turn.Duration() * 60) + 2; ++frame) {
            arrivals += turn.Advance(1.0f / 60.0f);
            lowest = std::min(lowest, turn.Angle());
            // Checked from the 72nd step, 1.2 s in, because an angle that falls earlier may still
            // be the swing back.
            if (frame > 70 && turn.Angle() < last - 1e-3f) backwardsAfterSwing = true;
            last = turn.Angle();
        }
        EXPECT_LT(lowest, c.start) << "it swings back before it goes";
        EXPECT_FALSE(backwardsAfterSwing) << "after the swing it only goes forward";
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(turn.Turning());
        // Compared without tolerance and without wrapping: the case from 350 must stop at exactly
        // 1450, not near it or at 10.
        EXPECT_EQ(turn.Angle(), c.start + c.total);
    }
}

class WheelControllerTest : public EngineFixture {};

TEST_F(WheelControllerTest, EveryTurnEndsOnTheDrawnCellWithOnePointerPunchPerCellPassed) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Engine::SceneObject* disc = Engine::SceneObject::Create("disc");
        Engine::SceneObject* pointer = Engine::SceneObject::Create("pointer");
        auto* wheel = disc->AddComponent<WheelController>();
        wheel->wheelPointerNode = pointer->GetTransform();
        SeededRandom random(seed);
        wheel->Init({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, &random);
        EXPECT_GE(wheel->rollCount, 36);
        EXPECT_LE(wheel->rollCount, 48);
        // No cell has index -1, so a callback that never ran cannot pass for cell 0.
        int paid = -1;
        wheel->StartRoll([&](int cell) { paid = cell; }, &random);
        EXPECT_TRUE(wheel->Rolling());
        Advance(wheel->speedUpTime + wheel->speedDownTime + 0.6f);
        EXPECT_FALSE(wheel->Rolling());
        Advance(0.5f);  // the pointer's first kick makes its punches end a little after the disc
        EXPECT_EQ(paid, wheel->hitIndex);
        EXPECT_EQ(wheel->CellAtTop(), wheel->hitIndex);
        EXPECT_EQ(wheel->Dings(), wheel->rollCount);
        Engine::SceneObject::Destroy(disc);
        Engine::SceneObject::Destroy(pointer);
        Step();
    }
}

TEST_F(WheelControllerTest, TheWeightsDecideTheCell) {
    Engine::SceneObject* disc = Engine::SceneObject::Create("disc");
    auto* wheel = disc->AddComponent<WheelController>();
    // Weights 0, 3, 0, 1: a draw of 0..2 is cell 1, 3 is cell 3.
    for (const auto& [draw, cell] : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {3, 3}}) {
        // The draw runs over the total weight, 4. The running sums are 0, 3, 3, 4, so draw 2 is
        // still below cell 1's sum, while draw 3 passes on to cell 3. Cells 0 and 2 weigh nothing
        // and can never be hit.
        ScriptedRandom random({{ScriptedRandom::Int(0, 4, draw), ScriptedRandom::Real(0.5f)}});
        wheel->cellCount = 4;
        wheel->Init({0, 3, 0, 1}, &random);
        EXPECT_EQ(wheel->hitIndex, cell) << "draw " << draw;
        // The same real draw gives 42 for either cell, so the roll count does not depend on the
        // cell that was hit.
        EXPECT_EQ(wheel->rollCount, 42);
    }
}

}  // namespace
