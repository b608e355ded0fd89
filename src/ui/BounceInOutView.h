#pragma once
// BounceInOutView: a popup whose body bounces in on enter and shrinks away on exit, with the tone
// "ui_in" both times (through the audio manager, when there is one) and its "mask" dimmer shown while
// it is open. The template needs a "mask" child and a bounceRootTransform (the body that scales).
//
// Exit takes a callback that runs once the body has shrunk (0.3 s later); views destroy themselves
// there, so that the popup stays on screen for its exit animation:
//   void OnExit(BaseContext* context) override {
//       BounceInOutView::OnExit(context, [this] { DestroySelf(); });
//   }
// Entering again while the exit animation runs cancels that animation and its callback.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/BaseView.h"

namespace TorviGame {

class BounceInOutView : public BaseView {
public:
    Engine::Ref<Engine::Transform> bounceRootTransform;  // the popup body that scales

    static void Reflect(Engine::Reflector& r) {
        BaseView::Reflect(r);
        r.Field("bounceRootTransform", &BounceInOutView::bounceRootTransform);
    }

    using BaseView::OnExit;
    void OnEnter(BaseContext* context) override;
    // Base exit (close action), tone, hides the mask, shrinks the body; then `exitOverCallback`.
    virtual void OnExit(BaseContext* context, std::function<void()> exitOverCallback);
};

}  // namespace TorviGame
