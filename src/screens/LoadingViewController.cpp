/*
 * Times the loading screen and animates its ball. OnShow resets the fill and the jump speed and
 * starts Fill, which asks the scene loader for a delayed load and then counts frames. Update runs
 * the bounce independently of that count, so the ball keeps moving after the fill has ended.
 */
#include "screens/LoadingViewController.h"

#include <algorithm>

#include "arcade/SceneLookup.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/SceneLoader.h"

void LoadingViewController::Reflect(Engine::Reflector& r) {
    r.Field("loadingTxt", &LoadingViewController::loadingTxt);
    r.Field("ball", &LoadingViewController::ball);
    r.Field("jumpVelocity", &LoadingViewController::jumpVelocity);
    r.Field("fallingSpeed", &LoadingViewController::fallingSpeed);
    r.Field("minScale", &LoadingViewController::minScale);
    r.Field("maxScale", &LoadingViewController::maxScale);
    r.Field("scalingFactor", &LoadingViewController::scalingFactor);
}

void LoadingViewController::Awake() {
    if (!ball) ball = GetTransform()->Find("ball");
}

void LoadingViewController::OnShow() {
    filled = 0;
    currentJumpVelocity = jumpVelocity;
    StartRoutine(Fill(this));
}

Engine::Routine LoadingViewController::Fill(Engine::Ref<LoadingViewController> self) {
    // The load is requested before the count starts, with a delay of 1.5 + 0.1 = 1.6 s, so the
    // fill reaches its end first.
    if (SceneLoader* loader = FindInActiveScene<SceneLoader>()) loader->LoadScene(kFillSeconds + 0.1f);
    while (self && self->filled < kFillSeconds) {
        self->filled += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
}

void LoadingViewController::Update() {
    Bounce(Engine::Time::DeltaTime());
}

// Positions are the ball's and the text's local y in reference pixels / 100 (units of the bounce).
void LoadingViewController::Bounce(float dt) {
    if (!ball || !loadingTxt) return;
    glm::vec3 p = ball->LocalPosition();
    const float g = fallingSpeed;
    // With v = 20, g = -60 and dt = 0.02 the step is (0.4 - 0.012) * 100 = 38.8 pixels.
    p.y += (currentJumpVelocity * dt + g * dt * dt * 0.5f) * 100.0f;
    ball->SetLocalPosition(p);
    // The limit is applied a frame late: -59.5 drops to -60.7 at dt = 0.02, and the next frame
    // sets it back to -60.
    currentJumpVelocity = currentJumpVelocity < g ? g : currentJumpVelocity + g * dt;
    glm::vec3 s = ball->LocalScale();
    const float textY = loadingTxt->GetTransform()->LocalPosition().y;
    if (currentJumpVelocity < 0) {
        s.x = std::max(minScale, s.x - scalingFactor * dt);
        // Tested only while falling, so a jump that has just begun is not restarted. The ball
        // turns once its y is at most 110 pixels above the text's y, and the new speed moves it
        // from the next frame.
        if ((p.y - textY) / 100.0f - 1.0f <= 0.1f) currentJumpVelocity = jumpVelocity;
    } else {
        s.x = std::min(maxScale, s.x + scalingFactor * dt);
    }
    ball->SetLocalScale(s);
}
