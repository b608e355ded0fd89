/*
 * Forwards the four lifecycle calls to one helper that fires the matching animator trigger,
 * ignoring the context, so a context's closeCallback is not run here.
 */
#include "ui/AnimateView.h"

#include <string>

#include "engine/core/Log.h"

namespace TorviGame {

void AnimateView::OnEnter(BaseContext*) {
    Fire("OnEnter");
}
void AnimateView::OnExit(BaseContext*) {
    Fire("OnExit");
}
void AnimateView::OnPause(BaseContext*) {
    Fire("OnPause");
}
void AnimateView::OnResume(BaseContext*) {
    Fire("OnResume");
}

void AnimateView::Fire(const char* trigger) {
    // Without an animator the call is logged and dropped.
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
        return;
    }
    Engine::Log::Error("[AnimateView] " + Name() + " has no animator for the trigger \"" + trigger +
                       "\"; set _animator in the template");
}

}  // namespace TorviGame
