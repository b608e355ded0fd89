#pragma once
// CameraRotator: spins its object about the vertical at 10 degrees per second of game time.
#include "engine/core/Component.h"

class CameraRotator : public Engine::Component {
public:
    static constexpr float kDegreesPerSecond = -10.0f;
    void Update() override;

private:
    float angle_ = 0.0f;
    bool started_ = false;
};
