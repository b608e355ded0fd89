#pragma once
// ScreenAdaptation: picks the width-or-height match of the canvas on its object when it is created,
// from the screen's shape against the canvas's reference shape: `thin` on screens narrower than the
// reference, `fat` on wider ones, `middle` on exactly the reference shape (1 fits the height, 0 the
// width). Template fields: "thin" (1), "middle" (1), "fat" (0).
#include "engine/core/Component.h"

namespace Engine {
class Reflector;
}

namespace TorviGame {

class ScreenAdaptation : public Engine::Component {
public:
    float thin = 1.0f;
    float middle = 1.0f;
    float fat = 0.0f;

    static void Reflect(Engine::Reflector& r);
    // The match for a screen and reference aspect (width / height).
    float MatchFor(float screenAspect, float referenceAspect) const;
    void Awake() override;
};

}  // namespace TorviGame
