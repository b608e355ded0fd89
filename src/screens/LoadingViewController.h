#pragma once
// LoadingViewController: the loading screen of the UI root, shown while the scene "Loading" runs. Its
// OnShow starts the fill routine, which tells the loading scene's SceneLoader to load its target
// once the fill time (plus a frame's margin) has passed. Each frame the ball bounces on the text:
// it rises by v dt + g dt^2 / 2, v falls by g dt (never below g), it squashes towards minScale while
// falling and stretches towards maxScale while rising, and jumps again with jumpVelocity once it is
// within 0.1 of a unit above the text.
//
// Template fields: "loadingTxt", "ball" (child "ball" when unset), "jumpVelocity", "fallingSpeed",
// "minScale", "maxScale", "scalingFactor".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
class Text;
class Transform;
}  // namespace Engine

class LoadingViewController : public Engine::Component {
public:
    static constexpr float kFillSeconds = 1.5f;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> loadingTxt;
    Engine::Ref<Engine::Transform> ball;
    float jumpVelocity = 20, fallingSpeed = -60, minScale = 0.85f, maxScale = 1.25f, scalingFactor = 2;
    float currentJumpVelocity = 0;
    float filled = 0;  // seconds of the fill counted so far

    void OnShow();
    void Awake() override;
    void Update() override;

private:
    static Engine::Routine Fill(Engine::Ref<LoadingViewController> self);
    void Bounce(float dt);
};
