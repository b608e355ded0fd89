/*
 * Computes the easing curves. Evaluate clamps the time and sends Back, Elastic and Bounce to their
 * own formulas; the families from Sine to Circ go through FamilyOf, which finds the ease-in
 * function and the variant by arithmetic on the enum value. Out and InOut then derive the other
 * two variants from that one function. The order of the enum, the function table and the name
 * table must therefore stay in step.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace Engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The ease-in with 1.70158 dips about 10% below 0. InOut halves its curve, and the larger factor
// keeps the dip near 10% there.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPhase = 2.0f * kPi / 3.0f;       // one swing per 0.3 of the time
constexpr float kElasticInOutPhase = 2.0f * kPi / 4.5f;  // one swing per 0.45

// Each family is written once as its ease-in curve; Out and InOut are built from it.
float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

// Four parabolas that meet at 1, at t = 1/d, 2/d and 2.5/d. Between those the value sinks to 0.75,
// 0.9375 and 0.984375, each bounce shallower than the last; n equals d * d, which makes the pieces
// join.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the curve backwards and upside down: for InQuad at t = 0.25 it gives 1 - 0.75 * 0.75 =
// 0.4375.
float Out(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
float InOut(float (*in)(float), float t) {
    // Each half is the ease-in at double speed and half height, the second one mirrored. InQuad
    // gives 0.125 at t = 0.25 and 0.875 at 0.75; both halves reach 0.5 in the middle.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return InPower(t, 2);
}
float InCubic(float t) {
    return InPower(t, 3);
}
float InQuart(float t) {
    return InPower(t, 4);
}
float InQuint(float t) {
    return InPower(t, 5);
}
float InExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Back and Elastic have their own InOut shapes (a wider overshoot and a slower swing), so they are
// written out instead of being mirrored from In.
float Back(Ease ease, float t) {
    const float c1 = kBackOvershoot, c3 = c1 + 1.0f, c2 = kBackInOutOvershoot;
    switch (ease) {
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        default: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
            }
            // u runs from -1 to 0 here, so this half starts at 0.5, where the first one ended, and
            // finishes at 1.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
        }
    }
}

float Elastic(Ease ease, float t) {
    // The formulas don't come out at exactly 0 and 1 at both ends, since the swing still has a
    // reach of 2^-10 at the resting end.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPhase);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPhase) + 1.0f;
        default: {
            float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPhase);
            if (t < 0.5f) return -std::pow(2.0f, 20.0f * t - 10.0f) * wave * 0.5f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
        }
    }
}

// The ease-in curve of a family and where in the family `ease` sits (0 In, 1 Out, 2 InOut).
struct Family {
    float (*in)(float);
    int variant;
};

// Valid only from InSine to InOutCirc; other values would index outside kIns. InOutCubic is 8
// places after InSine: 8 / 3 = 2 picks InCubic and 8 % 3 = 2 means InOut.
Family FamilyOf(Ease ease) {
    int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    static constexpr float (*kIns[])(float) = {InSine, InQuad, InCubic, InQuart, InQuint, InExpo, InCirc};
    return Family{kIns[index / 3], index % 3};
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return Back(ease, t);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
        // What is left are the families FamilyOf can handle; an ease added outside that range
        // needs its own case above.
        default:
            break;
    }
    Family family = FamilyOf(ease);
    if (family.variant == 0) return family.in(t);
    return family.variant == 1 ? Out(family.in, t) : InOut(family.in, t);
}

const char* EaseName(Ease ease) {
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    // The unsigned cast turns a negative value into a huge index, so one comparison catches bad
    // values on both sides.
    auto index = static_cast<size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : "?";
}

}  // namespace Engine
