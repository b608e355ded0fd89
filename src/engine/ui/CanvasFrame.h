#pragma once
// CanvasFrame: one pass over every canvas (engine/ui/Canvas.h): it lays out each active
// RectTransform top-down, then lists the graphics in draw order with where each one draws. The UI
// builds one in the Input phase for the event system's ray casts and one in the Render phase to fill
// the CanvasDrawList; tests and benchmarks build them directly.
//
// Draw space is the CanvasDrawList's: reference pixels of the bottom-most root canvas, origin at the
// lower-left corner of the screen. Root canvases with another scaler are scaled into it.
//
// Lifetime: a frame holds plain pointers to graphics; use it at once and build a new one next time
// (objects may be destroyed at the end of any frame).
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace Engine {

class CanvasDrawList;
class SceneObject;

class CanvasFrame {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        GraphicPlacement placement;
        bool drawn = true;        // false for the graphic of a Mask with showMaskGraphic off
        bool raycastable = true;  // raycastTarget set and no CanvasGroup above blocks ray casts
    };

    // Lays out every canvas for the current screen (engine/platform/Screen.h) and collects the frame.
    static CanvasFrame Build();

    // Window pixels per draw-space pixel, and the screen in draw-space pixels.
    float ScaleFactor() const { return scaleFactor_; }
    glm::vec2 CanvasSize() const { return canvasSize_; }
    // Graphics in draw order (later ones cover earlier ones).
    const std::vector<Entry>& Entries() const { return entries_; }

    // The topmost raycastable graphic at `screen` (window pixels, y up), honouring masks; nullptr.
    Graphic* Raycast(glm::vec2 screen) const;
    // Sets the list's scale and size and adds every drawn graphic, in order.
    void Submit(CanvasDrawList& list) const;

    // Local space of `object` -> draw space; nullopt when it is not on an active canvas or has no
    // RectTransform. Uses the layout this frame applied.
    std::optional<glm::mat4> ToDrawOf(const SceneObject& object) const;
    // The centre of the object's rect in window pixels; nullopt as for ToDrawOf.
    std::optional<glm::vec2> ScreenCentreOf(const SceneObject& object) const;

private:
    float scaleFactor_ = 1.0f;
    glm::vec2 canvasSize_{0.0f};
    std::vector<Entry> entries_;
};

}  // namespace Engine
