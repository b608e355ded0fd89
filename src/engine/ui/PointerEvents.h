#pragma once
// Pointer events: what the event system (engine/ui/EventSystem.h) tells UI components about the
// player's finger. A component receives an event by implementing the handler interface; the event
// goes to the nearest object, from the one under the pointer up through its parents, that has an
// active and enabled component implementing it (only that object's components receive it).
//
// Order for one touch: PointerDown -> (BeginDrag -> Drag... -> EndDrag) -> PointerUp -> PointerClick.
// A click needs the release over the object that would have taken the click at the press, and no
// drag taken by another object in between (a button inside a scroll area does not click after the
// area was dragged). Selectables that are not interactable receive no pointer events; the event
// stops at them instead of passing to their parents.
//
// Units: positions and deltas are window pixels, origin at the lower-left corner, y up (the units of
// engine/input/Input.h); divide by the canvas scale factor for reference pixels.
#include <glm/vec2.hpp>

namespace Engine {

class SceneObject;

// The state of the touch an event belongs to. Transient: valid during the handler call only.
struct PointerEventData {
    glm::vec2 position{0.0f};             // where the pointer is now
    glm::vec2 pressPosition{0.0f};        // where it went down
    glm::vec2 delta{0.0f};                // movement since the previous event of this touch
    float scrollDelta = 0.0f;             // wheel steps, for scroll events (positive: away from the user)
    bool dragging = false;                // a drag has begun and not yet ended
    SceneObject* hit = nullptr;           // topmost raycast target under the pointer now (may be null)
    SceneObject* pointerPress = nullptr;  // object that took the press
    SceneObject* pointerDrag = nullptr;   // object that takes the drag
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Sent once the pointer has moved the drag threshold away from the press position.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

// Every frame of a drag in which the pointer moved (including the frame the drag began).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

// When the pointer is released after a drag (or the dragged object stops taking events).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// Mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

// The object became the selected one of the event system, or stopped being it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
