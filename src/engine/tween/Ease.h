#pragma once
// Ease: the named easing curves of tweens. Each maps the fraction of a tween's time that has passed
// (0 at the start, 1 at the end) to the fraction of the way its value has gone. Every curve starts at
// 0 and ends at 1; the Back and Elastic curves pass beyond [0, 1] on the way (they overshoot), the
// others stay inside it.
//
//   In...     starts slowly and speeds up
//   Out...    starts fast and slows down into the end value
//   InOut...  slow at both ends, fast in the middle
//
// Families, from gentle to strong: Sine, Quad (t^2), Cubic, Quart, Quint (t^5), Expo (2^10t), Circ
// (quarter circle); Back pulls back before leaving (In) or overshoots before settling (Out); Elastic
// swings like a spring; Bounce bounces off the end value like a dropped ball.
namespace Engine {

// One family per row reads better than one name per line.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The eased fraction for `t` in [0, 1]; t outside that range is clamped to it.
float Evaluate(Ease ease, float t);

// The enum's name ("OutBack"), for messages.
const char* EaseName(Ease ease);

}  // namespace Engine
