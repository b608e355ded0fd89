#pragma once
// RectTransform: the transform of UI elements. Its rectangle is laid out inside the parent's
// rectangle from anchors (fractions of the parent's size), a pivot (fraction of its own size), the
// anchored position of the pivot relative to the anchors, and a size delta (size minus the anchor
// span). Units are reference pixels of the canvas (1080 x 1920); y points up.
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"

namespace Engine {

struct Rect {
    glm::vec2 min{0.0f};  // lower-left corner
    glm::vec2 size{0.0f};
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 AnchoredPosition() const {
        return {localPosition_.x - anchorOffset_.x, localPosition_.y - anchorOffset_.y};
    }
    void SetAnchoredPosition(const glm::vec2& p);
    // Lower-left and upper-right corners relative to the anchor corners.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(const glm::vec2& offset);
    void SetOffsetMax(const glm::vec2& offset);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in its own local space (pivot at the origin).
    Rect LocalRect() const;
    // Size of the laid-out rectangle.
    glm::vec2 Size() const { return LocalRect().size; }
    // The rectangle's corners in world (canvas) space, ignoring rotation: lower-left and size.
    Rect WorldRect() const;
    // The parent's rectangle (its RectTransform's, or the canvas root size for roots).
    Rect ParentRect() const;

    // Re-applies the layout so that the local position follows anchors and parent size; called by
    // the canvas each frame before drawing and ray casts.
    void ApplyLayout();
    // The same inside `parentRect`, the parent's LocalRect() as already known (the canvas lays out
    // top-down, so it never walks up the parents); returns this rect's LocalRect().
    Rect ApplyLayout(const Rect& parentRect);

    // Size used for the parents of root rects (the canvas root); set by the canvas.
    static void SetRootSize(const glm::vec2& size);
    static glm::vec2 RootSize();

private:
    void PlaceAt(const glm::vec2& anchorOffset, const glm::vec2& anchored);
    glm::vec2 AnchorPivotOffset() const;  // where the anchors put the pivot, relative to parent pivot
    glm::vec2 anchorOffset_{0.0f};        // the part of localPosition that came from the anchors
};

}  // namespace Engine
