/*
 * Fades a splash sprite's alpha to zero and then deactivates its object. FadeOut must be called
 * for each use, since Update does nothing until it has set the fade going.
 */
#include "arcade/SplashesTextureController.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void SplashesTextureController::Reflect(Engine::Reflector& r) {
    r.Field("spRender", &SplashesTextureController::spRender);
}

void SplashesTextureController::FadeOut(Engine::Color color) {
    if (!spRender) spRender = GetComponent<Engine::SpriteRenderer>();
    start_ = color.WithAlpha(Engine::Random::Range(0.4f, 0.8f));
    fadeTime_ = Engine::Random::Range(1.0f, 3.0f);
    elapsed_ = 0.0f;
    fading_ = true;
    if (spRender) spRender->color = start_;
}

void SplashesTextureController::Update() {
    if (!fading_) return;
    elapsed_ += Engine::Time::DeltaTime();
    const float t = elapsed_ / fadeTime_;
    // Starting at alpha 0.6 with a fade of 2 seconds, one second in shows 0.3; capping t makes a
    // long last frame end exactly at zero.
    if (spRender) spRender->color = Engine::Color::Lerp(start_, start_.WithAlpha(0.0f), t < 1.0f ? t : 1.0f);
    if (elapsed_ >= fadeTime_) {
        fading_ = false;
        GetSceneObject()->SetActive(false);
    }
}
