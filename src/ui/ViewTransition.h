#pragma once
// ViewTransition: the pop-in and pop-out scale animations any view body can use. Both animate the
// local scale uniformly and return the tween, which ends silently if the transform is destroyed
// first (the callback then does not run).
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace TorviGame {

class ViewTransition {
public:
    ViewTransition() = delete;

    // Sets the scale to `popScale`, then grows it to `addScale` over `popTime` seconds, overshooting
    // before it settles (back-out), then runs `callback`.
    static Engine::TweenPtr PopIn(Engine::Transform* view, float popTime, float popScale,
                                  std::function<void()> callback = {}, float addScale = 1.0f);
    // Pulls back, then shrinks the scale to `popScale` over `popTime` seconds (back-in), then runs
    // `callback`.
    static Engine::TweenPtr PopOut(Engine::Transform* view, float popTime, float popScale,
                                   std::function<void()> callback);
};

}  // namespace TorviGame
