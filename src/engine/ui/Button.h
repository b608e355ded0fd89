#pragma once
// Button: a Selectable that runs its onClick listeners when the player clicks it: pointer down and up
// over the button, without a drag taken by something else in between (engine/ui/PointerEvents.h).
// A button that is not interactable, covered by another raycast target or inactive does not click.
//
//   int id = button->onClick.AddListener([this] { BuyButtonClick(); });
//   button->onClick.RemoveListener(id);
//
// Template fields: those of Selectable.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Reflector;

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    static void Reflect(Reflector& r);

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Engine
