#pragma once
// AnimateView: a view whose template animates it. Each lifecycle operation only fires the animator
// trigger of the same name; nothing of BaseView runs (no InitOnce, no mask, no close action).
#include "engine/core/Ref.h"
#include "ui/Animator.h"
#include "ui/BaseView.h"

namespace TorviGame {

class AnimateView : public BaseView {
public:
    Engine::Ref<Animator> _animator;  // the template's animator

    static void Reflect(Engine::Reflector& r) {
        BaseView::Reflect(r);
        r.Field("_animator", &AnimateView::_animator);
    }

    void OnEnter(BaseContext* context) override;
    void OnExit(BaseContext* context) override;
    void OnPause(BaseContext* context) override;
    void OnResume(BaseContext* context) override;

private:
    void Fire(const char* trigger);
};

}  // namespace TorviGame
