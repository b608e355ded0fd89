/*
 * Builds scale tweens for showing and hiding a view, and hands each one back with its easing and
 * completion callback already attached.
 */
#include "ui/ViewTransition.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace TorviGame {

Engine::TweenPtr ViewTransition::PopIn(Engine::Transform* view, float popTime, float popScale,
                                       std::function<void()> callback, float addScale) {
    // Applied at once, so the tween starts from popScale whatever scale the view had.
    view->SetLocalScale(glm::vec3(popScale));
    return Engine::Tweens::Scale(view, addScale, popTime)
        ->SetEase(Engine::Ease::OutBack)
        ->OnComplete(std::move(callback));
}

Engine::TweenPtr ViewTransition::PopOut(Engine::Transform* view, float popTime, float popScale,
                                        std::function<void()> callback) {
    // No starting scale is set here, so the shrink begins from the view's current one.
    return Engine::Tweens::Scale(view, popScale, popTime)
        ->SetEase(Engine::Ease::InBack)
        ->OnComplete(std::move(callback));
}

}  // namespace TorviGame
