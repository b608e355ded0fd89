#pragma once
// AutoScaler: scales its element evenly, once when it starts, by the screen's shape: `thin` on
// screens narrower than 1:2 (width / height below 0.5), `fat` on screens wider than 0.7, `middle` in
// between (a 9:16 phone). Template fields: "thin" (1), "middle" (1), "fat" (1).
#include "engine/core/Component.h"

namespace Engine {
class Reflector;
}

namespace TorviGame {

class AutoScaler : public Engine::Component {
public:
    static constexpr float kThinBelow = 0.5f;
    static constexpr float kFatAbove = 0.7f;

    float thin = 1.0f;
    float middle = 1.0f;
    float fat = 1.0f;

    static void Reflect(Engine::Reflector& r);
    // The scale for a screen aspect (width / height).
    float FactorFor(float screenAspect) const;
    void Start() override;
};

}  // namespace TorviGame
