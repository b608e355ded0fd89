#pragma once
// Tweenable: what a component offers so that colour, fade and fill tweens can drive it without the
// tween module knowing the component's type (images, texts, sprite renderers and materials implement
// them in their own modules). A component that implements one is killed-with-target like any other:
// its tweens end when it is destroyed.
#include <glm/vec4.hpp>

namespace Engine {

// A colour as RGBA, each normally in [0, 1]; fades change only the alpha.
class ColorTweenable {
public:
    virtual ~ColorTweenable() = default;
    virtual glm::vec4 TweenColor() const = 0;
    virtual void SetTweenColor(const glm::vec4& color) = 0;
};

// A fill amount in [0, 1] (how much of a filled image shows).
class FillTweenable {
public:
    virtual ~FillTweenable() = default;
    virtual float TweenFillAmount() const = 0;
    virtual void SetTweenFillAmount(float amount) = 0;
};

}  // namespace Engine
