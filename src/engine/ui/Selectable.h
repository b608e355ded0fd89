#pragma once
// Selectable: the base of the controls the player operates (Button, InputField). It can be switched
// off with `interactable` (or by a CanvasGroup above), shows its state by tinting its target graphic,
// and is what the event system selects when the player presses it (see engine/ui/EventSystem.h).
// A Selectable that is not interactable receives no pointer events at all.
//
// States and their tint (colour transition): Disabled when not interactable; Pressed while the
// pointer that pressed it is held over it; Highlighted while the pointer is over it; Normal otherwise.
// The tint is applied in LateUpdate and multiplies the target graphic's own colour.
//
// Template fields: "interactable", "transition" ("None", "ColorTint"), "colors" (an object with
// "normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier"),
// "targetGraphic" ("@path"; the graphic on the same object when not set).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Reflector;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;

    static void Reflect(Reflector& r);
    const Color& For(SelectionState state) const;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    static void Reflect(Reflector& r);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // Pressed by the pointer that is still held (wherever the pointer is now).
    bool IsPointerDown() const { return pointerDown_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void ApplyTransition();

private:
    bool pointerDown_ = false;
};

}  // namespace Engine
