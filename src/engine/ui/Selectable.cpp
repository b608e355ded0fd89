/*
 * Turns pointer and interactable state into a tint on a graphic. Press events only set or clear a
 * flag, while hover is asked of the event system on demand, so CurrentState works the state out
 * afresh on each call instead of storing it. LateUpdate then writes the matching colour, so a
 * direct change to a field such as `interactable` or `colors` shows at the next LateUpdate without
 * a call to SetInteractable.
 */
#include "engine/ui/Selectable.h"

#include <array>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {
constexpr std::array<std::string_view, 2> kTransitionNames{"None", "ColorTint"};

// Walks up the parents, so hovering a child such as a button's label counts as hovering the
// control. A null candidate, with nothing hovered, gives false.
bool IsSelfOrBelow(const SceneObject* candidate, const SceneObject* self) {
    for (const SceneObject* o = candidate; o; o = o->Parent())
        if (o == self) return true;
    return false;
}
}  // namespace

void ReadValue(const Json& j, Transition& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kTransitionNames, ctx);
}
void WriteValue(Json& j, Transition v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kTransitionNames, ctx);
}

void ColorBlock::Reflect(Reflector& r) {
    r.Field("normalColor", &ColorBlock::normalColor);
    r.Field("highlightedColor", &ColorBlock::highlightedColor);
    r.Field("pressedColor", &ColorBlock::pressedColor);
    r.Field("disabledColor", &ColorBlock::disabledColor);
    r.Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

const Color& ColorBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", &Selectable::interactable);
    r.Field("transition", &Selectable::transition);
    r.Field("colors", &Selectable::colors);
    r.Field("targetGraphic", &Selectable::targetGraphic);
}

// Dropping the press keeps a later re-enable from showing Pressed, and the tint changes at once
// instead of at the next LateUpdate.
void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) pointerDown_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetSceneObject());
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    const bool over = IsSelfOrBelow(EventSystem::Hovered(), GetSceneObject());
    // A held press dragged off the control shows Normal and turns Pressed again when the pointer
    // returns, because the flag outlives the hover.
    if (pointerDown_ && over) return SelectionState::Pressed;
    if (over) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Start() {
    // Code may add the graphic after the selectable; by the first frame it is there.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    // A press that became non-interactable gets no release; forget it so it does not show later.
    if (!IsInteractable()) pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    // White is the neutral factor, so the graphic goes back to its own colour instead of keeping
    // the last state's tint.
    if (Graphic* graphic = targetGraphic.Get()) graphic->tint = Color::White();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
}

void Selectable::ApplyTransition() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (transition != Transition::ColorTint) {
        // Clears a tint left over from before the transition was switched at run time.
        graphic->tint = Color::White();
        return;
    }
    Color tint = colors.For(CurrentState());
    // Alpha is scaled too: a multiplier of 0.5 makes opaque white half grey and half transparent.
    tint.r *= colors.colorMultiplier;
    tint.g *= colors.colorMultiplier;
    tint.b *= colors.colorMultiplier;
    tint.a *= colors.colorMultiplier;
    graphic->tint = tint;
}

}  // namespace Engine
