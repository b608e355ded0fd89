#pragma once
// Animator: what an animated view drives — a component that plays the animation state a named
// trigger leads to. The engine has no animation state machine; a view template supplies one by
// carrying a component derived from this.
#include <string>

#include "engine/core/Component.h"

namespace TorviGame {

class Animator : public Engine::Component {
public:
    // Fires the trigger `name` ("OnEnter", "OnExit", "OnPause", "OnResume" for views).
    virtual void SetTrigger(const std::string& name) = 0;
};

}  // namespace TorviGame
