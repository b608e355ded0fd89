#include "engine/ui/EventSystem.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

// One touch from press to release.
struct Touch {
    bool pressing = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
    Ref<SceneObject> press;        // took the press: the down handler, else the click handler
    Ref<SceneObject> clickTarget;  // the click handler at the press
    Ref<SceneObject> dragTarget;   // the drag handler at the press
    bool dragging = false;
    bool eligibleForClick = false;
};

struct EventState : WorldSystem {
    Touch touch;
    Ref<SceneObject> selected;
    Ref<SceneObject> hovered;
    bool pointerSeen = false;  // no hover before the pointer has done anything
    float dragThreshold = EventSystem::kDefaultDragThreshold;
};

EventState& State() {
    return World::Running().Need<EventState>();
}

enum class Skip { NonInteractable, None };

// Handlers collected before any is called (a handler may add or remove components). The first few
// live in place, so a drag delivered every frame does not touch the heap.
template <class H>
class HandlerList {
public:
    void Add(H* handler) {
        if (count_ < kInPlace)
            inPlace_[count_++] = handler;
        else
            more_.push_back(handler);
    }
    template <class Send>
    void Each(Send& send) const {
        for (size_t i = 0; i < count_; ++i) send(*inPlace_[i]);
        for (H* handler : more_) send(*handler);
    }
    bool Empty() const { return count_ == 0; }

private:
    static constexpr size_t kInPlace = 8;
    std::array<H*, kInPlace> inPlace_{};
    size_t count_ = 0;
    std::vector<H*> more_;
};

// The components of `object` implementing H that may receive an event now.
template <class H>
HandlerList<H> HandlersOn(const SceneObject& object, Skip skip) {
    HandlerList<H> out;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        H* handler = dynamic_cast<H*>(c);
        if (!handler) continue;
        if (skip == Skip::NonInteractable)
            if (auto* selectable = dynamic_cast<Selectable*>(c); selectable && !selectable->IsInteractable())
                continue;
        out.Add(handler);
    }
    return out;
}

// Ignores IsInteractable, unlike HandlersOn, so FindHandler can return an object on which Execute
// then runs nothing and returns false.
template <class H>
bool HasHandler(const SceneObject& object) {
    for (const auto& owned : object.Components())
        if (!owned->IsDestroyRequested() && owned->Enabled() && dynamic_cast<H*>(owned.get())) return true;
    return false;
}

// The nearest object at or above `from` with a handler of H (interactable or not: a switched-off
// button still stops the event).
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (o->ActiveInHierarchy() && HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls `send` on every handler of H on `target`; true when at least one ran.
template <class H, class Send>
bool Execute(const Ref<SceneObject>& target, Send send, Skip skip = Skip::NonInteractable) {
    SceneObject* object = target.Get();
    if (!object || (skip == Skip::NonInteractable && !object->ActiveInHierarchy())) return false;
    const HandlerList<H> handlers = HandlersOn<H>(*object, skip);
    handlers.Each(send);
    return !handlers.Empty();
}

SceneObject* HitObject(const CanvasFrame& frame, glm::vec2 screen) {
    Graphic* graphic = frame.Raycast(screen);
    return graphic ? graphic->GetSceneObject() : nullptr;
}

PointerEventData EventData(const Touch& touch, SceneObject* hit, glm::vec2 delta) {
    PointerEventData data;
    data.position = touch.position;
    data.pressPosition = touch.pressPosition;
    data.delta = delta;
    data.dragging = touch.dragging;
    data.hit = hit;
    data.pointerPress = touch.press.Get();
    data.pointerDrag = touch.dragTarget.Get();
    return data;
}

// The first enabled Selectable on the way up decides. If it is not interactable the answer is
// nullptr, not a parent further up, so pressing a switched-off button inside a selectable panel
// clears the selection.
SceneObject* NearestSelectable(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (o->ActiveInHierarchy())
            for (Selectable* s : o->GetComponents<Selectable>())
                if (s->Enabled()) return s->IsInteractable() ? o : nullptr;
    return nullptr;
}

void Press(Touch& touch, glm::vec2 position) {
    const CanvasFrame frame = CanvasFrame::Build();
    SceneObject* hit = HitObject(frame, position);
    touch = Touch{};
    touch.pressing = true;
    touch.pressPosition = position;
    touch.position = position;
    touch.eligibleForClick = true;

    // Runs before the handler searches below, so whatever the select and deselect handlers switch
    // on or off already counts, and OnPointerDown sees the new selection.
    EventSystem::SetSelected(NearestSelectable(hit));

    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    touch.clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Falling back to the click handler lets an object that handles only clicks count as pressed
    // and receive PointerUp.
    touch.press = down ? down : touch.clickTarget.Get();
    touch.dragTarget = FindHandler<IDragHandler>(hit);
    const PointerEventData data = EventData(touch, hit, glm::vec2(0.0f));
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void Move(Touch& touch, glm::vec2 position, glm::vec2 delta, SceneObject* hit) {
    touch.position = position;
    // The threshold is inclusive: with 10, a press at (100, 100) and a pointer at (106, 108) are
    // exactly 10 apart, so the drag starts. Without a drag target the touch never becomes a drag.
    if (!touch.dragging && touch.dragTarget &&
        glm::distance(position, touch.pressPosition) >= State().dragThreshold) {
        touch.dragging = true;
        const PointerEventData data = EventData(touch, hit, delta);
        Execute<IBeginDragHandler>(touch.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Someone else took the drag: the pressed object lets go and will not click.
        if (touch.press.Get() != touch.dragTarget.Get()) {
            // The data was built before the reset below, so its pointerPress still names the
            // object that lets go.
            Execute<IPointerUpHandler>(touch.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // With the press empty, Release sends no second PointerUp. When one object holds both
            // press and drag this branch is skipped, and a release over it can still click.
            touch.press.Reset();
            touch.eligibleForClick = false;
        }
    }
    // Also reached in the frame that began the drag, so BeginDrag can be followed at once by the
    // first Drag. A pointer that rests sends nothing.
    if (touch.dragging && delta != glm::vec2(0.0f)) {
        const PointerEventData data = EventData(touch, hit, delta);
        Execute<IDragHandler>(touch.dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Ends the touch; `click` says whether it may still click (a cancelled touch does not).
TapResult Release(Touch& touch, glm::vec2 position, bool click) {
    // A new layout, because handlers since the press may have moved, hidden or covered things.
    const CanvasFrame frame = CanvasFrame::Build();
    SceneObject* hit = HitObject(frame, position);
    touch.position = position;
    // One snapshot serves PointerUp and PointerClick, so both see the same state even if a handler
    // changes the touch.
    const PointerEventData data = EventData(touch, hit, glm::vec2(0.0f));
    TapResult result;
    result.hit = hit;

    Execute<IPointerUpHandler>(touch.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Searched after PointerUp, so changes made by that handler count. Comparing handlers and not
    // hits lets a press on a button's label and a release on its icon click the button, as both
    // lead up to the same object.
    SceneObject* clickNow = FindHandler<IPointerClickHandler>(hit);
    if (click && touch.eligibleForClick && clickNow && clickNow == touch.clickTarget.Get()) {
        const Ref<SceneObject> target = clickNow;
        if (Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); }))
            result.receiver = target;
    }
    if (touch.dragging) {
        // EndDrag reports dragging as false, but pointerDrag still names the dragged object.
        PointerEventData end = data;
        end.dragging = false;
        Execute<IEndDragHandler>(touch.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(end); });
    }
    touch = Touch{};
    return result;
}

}  // namespace

void EventSystem::Process(CanvasFrame& drawn) {
    EventState& state = State();
    Touch& touch = state.touch;
    const glm::vec2 position = Input::PointerPosition();
    const glm::vec2 delta = Input::PointerDelta();
    const bool down = Input::PointerDown(), up = Input::PointerUp(), held = Input::PointerHeld();
    if (down || up || delta != glm::vec2(0.0f)) state.pointerSeen = true;

    // A selection that was destroyed or hidden is no longer selected.
    if (state.selected.IsAlive() && !state.selected->ActiveInHierarchy()) SetSelected(nullptr);

    if (drawn.BuiltInFrame() < Time::FrameCount() - 1) drawn.Rebuild();
    SceneObject* hit = state.pointerSeen ? HitObject(drawn, position) : nullptr;
    state.hovered = hit;

    // An earlier touch released this frame ends first (a new press may follow in the same frame).
    if (up && touch.pressing) {
        Move(touch, position, delta, hit);
        Release(touch, position, true);
    } else if (touch.pressing && !held && !down) {
        Release(touch, position, false);  // the pointer state was reset under the touch
    }
    if (down) {
        Press(touch, position);
        if (up && !held) Release(touch, position, true);  // a tap within one frame
    } else if (touch.pressing) {
        Move(touch, position, delta, hit);
    }

    if (const float scroll = Input::ScrollDelta(); scroll != 0 && hit) {
        PointerEventData data = EventData(touch, hit, glm::vec2(0.0f));
        data.position = position;
        data.scrollDelta = scroll;
        Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit),
                                [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

SceneObject* EventSystem::CurrentSelected() {
    SceneObject* selected = State().selected.Get();
    return selected && selected->ActiveInHierarchy() ? selected : nullptr;
}

// The state changes before any handler runs, so OnDeselect already finds the new selection. If A
// is selected, B is asked for and A's OnDeselect selects C, the inner call sends B OnDeselect and
// C OnSelect, and the outer call then sends B nothing.
void EventSystem::SetSelected(SceneObject* object) {
    EventState& state = State();
    if (state.selected.Get() == object) return;
    const Ref<SceneObject> previous = state.selected;
    state.selected = object;
    // Deselection reaches hidden objects too, so a field that was hidden still ends its edit.
    Execute<IDeselectHandler>(
        previous, [](IDeselectHandler& h) { h.OnDeselect(); }, Skip::None);
    if (state.selected.Get() == object)  // a deselect handler may have moved the selection
        Execute<ISelectHandler>(state.selected, [](ISelectHandler& h) { h.OnSelect(); });
}

SceneObject* EventSystem::Hovered() {
    return State().hovered.Get();
}

SceneObject* EventSystem::Pressed() {
    return State().touch.press.Get();
}

bool EventSystem::IsDragging() {
    return State().touch.dragging;
}

float EventSystem::DragThreshold() {
    return State().dragThreshold;
}

void EventSystem::SetDragThreshold(float windowPixels) {
    // At 0 the first Move after a press starts the drag even if the pointer has not moved, since a
    // distance of 0 meets the threshold.
    State().dragThreshold = windowPixels < 0 ? 0 : windowPixels;
}

Graphic* EventSystem::RaycastAt(glm::vec2 screen) {
    return CanvasFrame::Build().Raycast(screen);
}

TapResult EventSystem::TapAt(glm::vec2 screen) {
    Touch tap;
    Press(tap, screen);
    return Release(tap, screen, true);
}

TapResult EventSystem::TapObject(SceneObject* object) {
    if (!object) {
        Log::Warning("ui: TapObject was given no object");
        return {};
    }
    const std::optional<glm::vec2> at = ScreenPositionOf(*object);
    if (!at) {
        Log::Warning("ui: cannot tap \"" + object->Name() +
                     "\": it is inactive or not under an active canvas with a RectTransform");
        return {};
    }
    // The tap lands on whatever is topmost at that point, so the result may name another object
    // when this one is covered.
    return TapAt(*at);
}

std::optional<glm::vec2> EventSystem::ScreenPositionOf(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    return CanvasFrame::Build().ScreenCentreOf(object);
}

void EventSystem::Reset() {
    EventState& state = State();
    state.touch = {};
    state.selected.Reset();
    state.hovered.Reset();
    state.pointerSeen = false;
    state.dragThreshold = kDefaultDragThreshold;
}

}  // namespace Engine
