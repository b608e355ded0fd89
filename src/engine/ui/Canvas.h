#pragma once
// Canvas: the root of a UI hierarchy, drawn over the world. A canvas on an object with no canvas
// above it is a root canvas: it covers the whole screen, and its scaler turns the screen into
// reference pixels. With the reference resolution (1080 x 1920 by default) and the width-or-height
// match m (0 fits the width, 1 the height, values between blend the two on a log scale):
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), m)   window px per reference px
//   canvasSize  = screen size / scaleFactor                                reference pixels
// Each frame the UI lays out every active RectTransform under the canvas, top-down, before ray casts
// (Input phase) and again before drawing (Render phase); the root canvas's own rect is kept filling
// the screen. Graphics draw in hierarchy order: later siblings and children cover earlier ones.
//
// Sorting: root canvases draw in order of sorting layer, then sortingOrder (ties: the one enabled
// first draws first). A canvas nested under another draws as part of its parent unless it sets
// overrideSorting; then its subtree draws at its own layer and order (above its parent with a higher
// order), which is how popups and overlays rise above the rest. Ray casts follow the same order
// from the top.
//
// Template fields: "referenceResolution" ([w, h]), "matchWidthOrHeight", "sortingLayer",
// "sortingOrder", "overrideSorting".
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasPart.h"

namespace Engine {

class Reflector;

class Canvas : public Component, public CanvasPart {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 fits the width, 1 the height
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only: draw at the own layer and order

    static void Reflect(Reflector& r);

    // True when no active, enabled canvas is above this one.
    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself for a root canvas).
    Canvas* RootCanvas() const;
    // True for root canvases and nested ones with overrideSorting: they start their own draw order.
    bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
    // Window pixels per reference pixel for the current screen (the root canvas's value).
    float ScaleFactor() const;
    // The screen in reference pixels (the root canvas's value).
    glm::vec2 CanvasSize() const;
    // Position of the sorting layer in SortingLayers(); unknown names count as the first layer.
    int SortingLayerIndex() const;

    // The scaler formula for any screen (see above); a screen or reference side of 0 gives 1.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);
    // The canvas that owns `object`: the nearest active, enabled canvas on it or above it; nullptr
    // when it is not on a canvas.
    static Canvas* Of(const SceneObject& object);
    // Every active and enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled();
    // Sorting layers from bottom to top; "Default", "UI", "UI2" unless set.
    static const std::vector<std::string>& SortingLayers();
    static void SetSortingLayers(std::vector<std::string> bottomToTop);

    CanvasPartKind PartKind() const override { return CanvasPartKind::Canvas; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
