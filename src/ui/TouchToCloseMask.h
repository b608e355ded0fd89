#pragma once
// TouchToCloseMask: sits on a view's "mask" (the dimmer behind a popup, which must be a raycast
// target to be tapped); a tap on it closes the top view of the stack, whichever view that is.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace TorviGame {

class TouchToCloseMask : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace TorviGame
