#include "ui/BounceInOutView.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"

namespace TorviGame {
namespace {

constexpr float kBounceSeconds = 0.3f;
constexpr const char* kPopupTone = "ui_in";

void PlayTone(const char* toneName) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(toneName);
}

}  // namespace

void BounceInOutView::OnEnter(BaseContext* context) {
    BaseView::OnEnter(context);
    PlayTone(kPopupTone);
    if (mask) mask->SetActive(true);
    if (Engine::Transform* body = bounceRootTransform.Get()) {
        Engine::Tweens::Kill(body);  // an exit still shrinking the body must not destroy the view now
        body->SetLocalScale(glm::vec3(0.0f));
        Engine::Tweens::Scale(body, 1.0f, kBounceSeconds)->SetEase(Engine::Ease::OutBack);
    }
}

void BounceInOutView::OnExit(BaseContext* context, std::function<void()> exitOverCallback) {
    BaseView::OnExit(context);
    PlayTone(kPopupTone);
    if (mask) mask->SetActive(false);
    Engine::Transform* body = bounceRootTransform.Get();
    if (!body) {
        // Without a body there is nothing to animate; finishing at once still closes the view.
        Engine::Log::Error("[BounceInOutView] " + Name() +
                           " has no bounceRootTransform; set it in the template");
        if (exitOverCallback) exitOverCallback();
        return;
    }
    Engine::Tweens::Kill(body);
    auto shrink =
        Engine::Tweens::Scale(body, 0.0f, kBounceSeconds)->SetEase(Engine::Ease::InBack)->SetLink(this);
    if (exitOverCallback) shrink->OnComplete(std::move(exitOverCallback));
}

}  // namespace TorviGame
