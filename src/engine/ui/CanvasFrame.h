#pragma once
// CanvasFrame: one pass over every canvas (engine/ui/Canvas.h): it lays out each active
// RectTransform top-down, then lists the graphics in draw order with where each one draws. The UI
// keeps one frame: the Render phase rebuilds it to fill the CanvasDrawList, and the event system's
// ray casts of the next Input phase use that same layout, which is what the player saw; so the
// canvas is laid out once per frame. Rebuilding reuses the frame's storage: a steady frame allocates
// nothing. Tests and benchmarks build frames directly.
//
// Draw space is the CanvasDrawList's: reference pixels of the bottom-most root canvas, origin at the
// lower-left corner of the screen. Root canvases with another scaler are scaled into it.
//
// Lifetime: a frame holds plain pointers to graphics, valid until the end of the frame it was built
// in (objects may be destroyed at the end of any frame). Raycast on a frame kept into the next one
// is still safe: it skips graphics destroyed or switched off since.
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Canvas;
class CanvasDrawList;
class SceneObject;

class CanvasFrame {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        Ref<Graphic> alive;  // tells Raycast on a kept frame that the graphic still exists
        GraphicPlacement placement;
        bool drawn = true;        // false for the graphic of a Mask with showMaskGraphic off
        bool raycastable = true;  // raycastTarget set and no CanvasGroup above blocks ray casts
    };

    // Lays out every canvas for the current screen (engine/platform/Screen.h) and collects the frame.
    static CanvasFrame Build();
    // The same into this frame, reusing its storage.
    void Rebuild();
    // The world frame (Time::FrameCount()) of the latest Rebuild; -1 before the first.
    int64_t BuiltInFrame() const { return builtIn_; }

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
    // A run of graphics that sorts as one: a root canvas, or a nested canvas with overrideSorting.
    struct Bucket {
        int layer = 0;
        int order = 0;
        std::vector<Entry> entries;
    };
    struct Walk;
    size_t AddBucket(int layer, int order);

    float scaleFactor_ = 1.0f;
    glm::vec2 canvasSize_{0.0f};
    std::vector<Entry> entries_;
    int64_t builtIn_ = -1;
    // Storage kept between rebuilds.
    std::vector<Bucket> buckets_;  // the first bucketCount_ are in use
    size_t bucketCount_ = 0;
    std::vector<size_t> bucketOrder_;
    std::vector<Canvas*> roots_;
    std::vector<Graphic*> graphics_;  // the graphics of the object being walked
};

}  // namespace Engine
