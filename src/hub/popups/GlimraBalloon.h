#pragma once
// GlimraBalloon: the free-token balloon of the hub. Every 30 s (first when it becomes active) it looks
// whether a rewarded ad is ready: with one ready it floats in (anchored y to `inY`, -300, over 2 s),
// with none it floats out (`outY`, +300). It starts out, so a balloon with nothing to offer is never
// seen. A press plays "ball_click" and, while it is in, opens the free-token popup.
//
// Lives on "balloon" under the hub root; needs a Button on the same object. Template fields "inStage",
// "inY", "outY" (the scene that places it sets the two heights to suit its anchor).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
class RectTransform;
}  // namespace Engine

class GlimraBalloon : public Engine::Component {
public:
    static constexpr float kCheckSeconds = 30.0f;
    static constexpr float kSlideSeconds = 2.0f;

    static void Reflect(Engine::Reflector& r);

    bool inStage = false;
    float inY = -300.0f;
    float outY = 300.0f;

    void Awake() override;
    void OnEnable() override;
    // One look at the ads: floats in or out when readiness changed.
    void Check();
    void OnPress();

private:
    Engine::RectTransform* Rect() const;
};
