#pragma once
// EventSystem: turns the pointer of engine/input/Input.h into UI events (engine/ui/PointerEvents.h)
// and keeps the selected object. It runs once per frame in the Input phase, after the platform's
// input pump (engine/ui/UiSystem.h installs it), and ray casts into the layout the previous frame
// drew (what the player saw), laying the canvases out itself only when nothing was drawn.
//
// Ray casts hit the topmost raycast-target graphic under the pointer (engine/ui/CanvasFrame.h):
// later siblings and higher-sorted canvases first, only inside the masks above it, never below a
// CanvasGroup that blocks ray casts, never on inactive objects or disabled graphics.
//
// One touch:
//   press     the selection moves to the nearest interactable Selectable at or above the hit object
//             (pressing anything else, or nothing, clears it); PointerDown goes to the nearest
//             handler at or above the hit object.
//   move      once the pointer is dragThreshold window pixels from the press position, BeginDrag
//             goes to the nearest drag handler at or above the pressed object, then Drag every frame
//             the pointer moves, with the delta of that frame. If another object than the pressed one
//             takes the drag, the pressed one gets PointerUp at once and will not click.
//   release   PointerUp to the pressed object; PointerClick when the release is over the object that
//             would have taken the click at the press; EndDrag to the dragged object.
// A press and release within one frame is a full tap. Handlers of objects that became inactive or
// were destroyed meanwhile are skipped.
//
// The automation driver and tests tap through the same path with TapAt / TapObject, which run a
// press and a release at once and report what was hit and which object took the click.
// Main thread only.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class CanvasFrame;
class Graphic;

// The outcome of a tap: `hit` is the object of the topmost raycast target under the tap, `receiver`
// the object whose click handler ran (empty when nothing clicked: nothing there, a covered or
// non-interactable button, a release elsewhere).
struct TapResult {
    Ref<SceneObject> hit;
    Ref<SceneObject> receiver;
    explicit operator bool() const { return receiver.IsAlive(); }
};

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;  // window pixels

    // One frame of pointer events from Input's current state; the UI system calls it each frame with
    // the frame it drew last, which is rebuilt first when it is older than the previous frame.
    static void Process(CanvasFrame& drawn);

    // The selected object, or nullptr (also once it was destroyed or deactivated).
    static SceneObject* CurrentSelected();
    // Moves the selection; the old object gets OnDeselect and the new one OnSelect. nullptr clears.
    static void SetSelected(SceneObject* object);
    // The object of the topmost raycast target under the pointer at the latest Process (nullptr).
    static SceneObject* Hovered();
    // The object holding the current press, or nullptr when the pointer is up.
    static SceneObject* Pressed();
    static bool IsDragging();

    static float DragThreshold();
    static void SetDragThreshold(float windowPixels);

    // The topmost raycast-target graphic at `screen` (window pixels, y up), after a fresh layout.
    static Graphic* RaycastAt(glm::vec2 screen);
    // A full tap (press, then release) at `screen`, through the normal dispatch. A press in
    // progress is left alone.
    static TapResult TapAt(glm::vec2 screen);
    // A tap at the centre of `object`'s rect. An inactive object or one not on a canvas is not
    // tapped (a warning says why) and the result is empty.
    static TapResult TapObject(SceneObject* object);
    // Where the centre of `object`'s rect is on screen (window pixels); nullopt when it is inactive
    // or not on a canvas. Drivers press and drag there through Input.
    static std::optional<glm::vec2> ScreenPositionOf(const SceneObject& object);

    // Forgets the press, the selection and the hover (new world, tests). Sends no events.
    static void Reset();
};

}  // namespace Engine
