/*
 * Turns anchors, pivot and size delta into a local position and a rectangle. Each rectangle
 * depends on its parent's, so LocalRect climbs the parents until it reaches a root, while the
 * ApplyLayout overload that is given the parent's rectangle avoids the climb. The anchor part of
 * the local position is remembered in anchorOffset_, and the anchored position is whatever
 * remains. After a change to the public anchor or pivot fields, the local position follows at the
 * next layout or position call.
 */
#include "engine/core/RectTransform.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {
glm::vec2 rootSize{1080.0f, 1920.0f};
}

void RectTransform::SetRootSize(const glm::vec2& size) {
    rootSize = size;
}
glm::vec2 RectTransform::RootSize() {
    return rootSize;
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = GetSceneObject() ? GetSceneObject()->Parent() : nullptr;
    if (const RectTransform* rect = parent ? parent->GetRectTransform() : nullptr) return rect->LocalRect();
    // Centred on the origin: a root size of 1080 x 1920 spans (-540, -960) to (540, 960).
    return Rect{-rootSize * 0.5f, rootSize};
}

glm::vec2 RectTransform::AnchorPivotOffset() const {
    Rect parent = ParentRect();
    glm::vec2 amin = parent.min + anchorMin * parent.size;
    glm::vec2 amax = parent.min + anchorMax * parent.size;
    return glm::mix(amin, amax, pivot);
}

Rect RectTransform::LocalRect() const {
    Rect parent = ParentRect();
    // With anchors 0 to 1 across a width of 1080 and a sizeDelta.x of -40 the width is 1040, and a
    // pivot of 0.5 puts the left edge at -520.
    glm::vec2 size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    return Rect{-pivot * size, size};
}

void RectTransform::PlaceAt(const glm::vec2& anchorOffset, const glm::vec2& anchored) {
    // Stored even when the position turns out unchanged, since AnchoredPosition subtracts it.
    anchorOffset_ = anchorOffset;
    const glm::vec2 local = anchorOffset + anchored;
    if (local.x == localPosition_.x && local.y == localPosition_.y) return;  // keeps the world matrices
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    Moved();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    PlaceAt(AnchorPivotOffset(), p);
}

void RectTransform::ApplyLayout() {
    glm::vec2 anchored = AnchoredPosition();
    SetAnchoredPosition(anchored);
}

Rect RectTransform::ApplyLayout(const Rect& parent) {
    const glm::vec2 amin = parent.min + anchorMin * parent.size;
    const glm::vec2 amax = parent.min + anchorMax * parent.size;
    // AnchoredPosition is evaluated before PlaceAt replaces the old anchor offset, so the anchored
    // position survives a change of the parent's size.
    PlaceAt(glm::mix(amin, amax, pivot), AnchoredPosition());
    const glm::vec2 size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    return Rect{-pivot * size, size};
}

glm::vec2 RectTransform::OffsetMin() const {
    Rect parent = ParentRect();
    glm::vec2 amin = parent.min + anchorMin * parent.size;
    Rect local = LocalRect();
    // The lower-left corner in parent space minus the lower anchor corner. In a 1080-wide parent,
    // a centred, stretched rect 1040 wide has its left edge at -520 against an anchor at -540,
    // which gives 20.
    return AnchorPivotOffset() + AnchoredPosition() + local.min - amin;
}

glm::vec2 RectTransform::OffsetMax() const {
    Rect parent = ParentRect();
    glm::vec2 amax = parent.min + anchorMax * parent.size;
    Rect local = LocalRect();
    return AnchorPivotOffset() + AnchoredPosition() + local.Max() - amax;
}

namespace {
// Sets size delta and anchored position so that the rect spans [min, max] in parent space.
void Span(RectTransform& r, glm::vec2 min, glm::vec2 max) {
    Rect parent = r.ParentRect();
    glm::vec2 amin = parent.min + r.anchorMin * parent.size;
    glm::vec2 amax = parent.min + r.anchorMax * parent.size;
    glm::vec2 size = max - min;
    r.sizeDelta = size - (amax - amin);
    glm::vec2 ref = glm::mix(amin, amax, r.pivot);
    // min + pivot * size is where the pivot must lie in parent space; taking off the anchors'
    // reference point leaves the anchored position.
    r.SetAnchoredPosition(min + r.pivot * size - ref);
}
}  // namespace

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    Rect parent = ParentRect();
    glm::vec2 amin = parent.min + anchorMin * parent.size;
    glm::vec2 amax = parent.min + anchorMax * parent.size;
    // OffsetMax() is read before Span changes anything, so the upper-right corner stays put.
    // Moving the left offset from 20 to 50 with the right one at -20 narrows a 1040 rect to 1010.
    Span(*this, amin + offset, amax + OffsetMax());
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    Rect parent = ParentRect();
    glm::vec2 amin = parent.min + anchorMin * parent.size;
    glm::vec2 amax = parent.min + anchorMax * parent.size;
    Span(*this, amin + OffsetMin(), amax + offset);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Rect parent = ParentRect();
    int axis = horizontal ? 0 : 1;
    // The anchored position is untouched, so the rect grows or shrinks around its pivot. A size of
    // 300 on an axis stretched over 1080 stores -780.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parent.size[axis];
}

Rect RectTransform::WorldRect() const {
    glm::vec3 scale = LossyScale();
    glm::vec3 pos = Position();
    Rect local = LocalRect();
    glm::vec2 s{scale.x, scale.y};
    return Rect{glm::vec2(pos.x, pos.y) + local.min * s, local.size * s};
}

}  // namespace Engine
