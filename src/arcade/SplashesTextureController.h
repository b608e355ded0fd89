#pragma once
// SplashesTextureController: one splash decal left where the ball bounced. It shows in the given
// colour at a random strength and fades to nothing over one to three seconds, then deactivates
// (back to the effect pool).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Reflector;
class SpriteRenderer;
}  // namespace Engine

class SplashesTextureController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::SpriteRenderer> spRender;

    void FadeOut(Engine::Color color);
    void Update() override;
    void OnDisable() override { fading_ = false; }

private:
    Engine::Color start_;
    float fadeTime_ = 1.0f;
    float elapsed_ = 0.0f;
    bool fading_ = false;
};
