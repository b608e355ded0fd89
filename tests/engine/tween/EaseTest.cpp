/*
 * Compares easing curves with a table of expected values at four points in time, then checks times
 * before the start and after the end. The table drives a single loop, so a further curve needs
 * just a further row. Evaluate takes the curve and a time and keeps no state that these tests
 * depend on.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using Engine::Ease;

namespace {
// One row of the table. The rows of a family are related, which helps when checking a number by
// hand: OutQuad at 0.25 is 1 - InQuad(0.75) = 1 - 0.5625 = 0.4375, and InOutQuad at 0.25 is half
// of InQuad at 0.5, 0.25 / 2 = 0.125. InOutBack does not follow that halving.
struct Sample {
    Ease ease;
    float at0, at25, at50, at100;
};

// Reference values of the textbook curves; In, Out and InOut of each family at t = 0, 0.25, 0.5, 1.
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.0f, 0.25f, 0.5f, 1.0f},
    {Ease::InSine, 0.000000f, 0.076120f, 0.292893f, 1.000000f},
    {Ease::OutSine, 0.000000f, 0.382683f, 0.707107f, 1.000000f},
    {Ease::InOutSine, 0.000000f, 0.146447f, 0.500000f, 1.000000f},
    {Ease::InQuad, 0.000000f, 0.062500f, 0.250000f, 1.000000f},
    {Ease::OutQuad, 0.000000f, 0.437500f, 0.750000f, 1.000000f},
    {Ease::InOutQuad, 0.000000f, 0.125000f, 0.500000f, 1.000000f},
    {Ease::InCubic, 0.000000f, 0.015625f, 0.125000f, 1.000000f},
    {Ease::OutCubic, 0.000000f, 0.578125f, 0.875000f, 1.000000f},
    {Ease::InOutCubic, 0.000000f, 0.062500f, 0.500000f, 1.000000f},
    {Ease::InQuart, 0.000000f, 0.003906f, 0.062500f, 1.000000f},
    {Ease::OutQuart, 0.000000f, 0.683594f, 0.937500f, 1.000000f},
    {Ease::InOutQuart, 0.000000f, 0.031250f, 0.500000f, 1.000000f},
    {Ease::InQuint, 0.000000f, 0.000977f, 0.031250f, 1.000000f},
    {Ease::OutQuint, 0.000000f, 0.762695f, 0.968750f, 1.000000f},
    {Ease::InOutQuint, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {Ease::InExpo, 0.000000f, 0.005524f, 0.031250f, 1.000000f},
    {Ease::OutExpo, 0.000000f, 0.823223f, 0.968750f, 1.000000f},
    {Ease::InOutExpo, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {Ease::InCirc, 0.000000f, 0.031754f, 0.133975f, 1.000000f},
    {Ease::OutCirc, 0.000000f, 0.661438f, 0.866025f, 1.000000f},
    {Ease::InOutCirc, 0.000000f, 0.066987f, 0.500000f, 1.000000f},
    {Ease::InBack, 0.000000f, -0.064137f, -0.087698f, 1.000000f},
    {Ease::OutBack, 0.000000f, 0.817410f, 1.087697f, 1.000000f},
    {Ease::InOutBack, 0.000000f, -0.099682f, 0.500000f, 1.000000f},
    {Ease::InElastic, 0.000000f, -0.005524f, -0.015625f, 1.000000f},
    {Ease::OutElastic, 0.000000f, 0.911612f, 1.015625f, 1.000000f},
    {Ease::InOutElastic, 0.000000f, 0.011969f, 0.500000f, 1.000000f},
    {Ease::InBounce, 0.000000f, 0.027344f, 0.234375f, 1.000000f},
    {Ease::OutBounce, 0.000000f, 0.472656f, 0.765625f, 1.000000f},
    {Ease::InOutBounce, 0.000000f, 0.117188f, 0.500000f, 1.000000f},
};
}  // namespace

TEST(EaseTest, EveryFamilyMatchesItsCurveAtSamplePoints) {
    for (const Sample& s : kSamples) {
        // Names the curve in a failure message, since the loop would otherwise not tell which row
        // failed.
        SCOPED_TRACE(Engine::EaseName(s.ease));
        // The table is rounded to six decimals, hence the tolerance. InBack and OutBack at 0.5
        // even differ in their last digit (0.087698 and 0.087697 past the ends), which 1e-5
        // absorbs.
        EXPECT_NEAR(Engine::Evaluate(s.ease, 0.0f), s.at0, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(s.ease, 0.25f), s.at25, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(s.ease, 0.5f), s.at50, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(s.ease, 1.0f), s.at100, 1e-5f);
    }
}

TEST(EaseTest, TimeOutsideTheRoundIsClamped) {
    // The time is clamped, not the result: OutBack rightly reaches 1.087697 at 0.5. Without the
    // clamp its formula would give about -4.29 at -0.5, and InBack about 5.29 at 1.5.
    EXPECT_EQ(Engine::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_NEAR(Engine::Evaluate(Ease::InBack, 1.5f), 1.0f, 1e-6f);
}
