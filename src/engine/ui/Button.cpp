/*
 * Runs the onClick listeners on a click, provided the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/assets/FieldCodec.h"

namespace Engine {

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
