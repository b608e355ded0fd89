/*
 * Scrolls by moving the content's anchored position, from drags, the wheel, code and its own
 * motion after release. Bounds of content and viewport are compared in the viewport's local space,
 * and CalculateOffset turns them into the correction that closes a gap at an edge. Drag events
 * place the content directly, while LateUpdate measures the speed of that movement and, once the
 * drag is over, uses it to glide or spring back. LateUpdate ends by comparing the position with
 * the previous frame's, so moves from different sources are reported in one place.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, 3> kMovementNames{"Unrestricted", "Elastic", "Clamped"};
constexpr float kStopSpeed = 1.0f;  // reference pixels per second below which gliding stops

// How far past an edge the content shows when pulled `overStretch` beyond it: the pull meets more
// resistance the further it goes and never exceeds the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return overStretch;
    // In a view of 400, a pull of 100 shows as about 48 and one of 1000 as about 232.
    const float pulled = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return pulled * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound avoids a division by zero when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // This approximates exp(-x), so the step stays stable when a frame takes long.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: settle on the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

void ReadValue(const Json& j, MovementType& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kMovementNames, ctx);
}
void WriteValue(Json& j, MovementType v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kMovementNames, ctx);
}

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", &ScrollRect::content);
    r.Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("movementType", &ScrollRect::movementType);
    r.Field("elasticity", &ScrollRect::elasticity);
    r.Field("inertia", &ScrollRect::inertia);
    r.Field("decelerationRate", &ScrollRect::decelerationRate);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    if (!view) return {};
    const Rect r = view->LocalRect();
    return {r.min, r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view) return {};
    // Going through world space brings the content's corners into viewport space; the box around
    // them also covers rotated or scaled content.
    const glm::mat4 toView = glm::inverse(view->LocalToWorldMatrix()) * c->LocalToWorldMatrix();
    const Rect local = c->LocalRect();
    const glm::vec2 corners[4] = {
        local.min, {local.Max().x, local.min.y}, local.Max(), {local.min.x, local.Max().y}};
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = toView * glm::vec4(corners[i], 0.0f, 1.0f);
        const glm::vec2 q{p.x, p.y};
        b.min = i == 0 ? q : glm::min(b.min, q);
        b.max = i == 0 ? q : glm::max(b.max, q);
    }
    // Smaller than the viewport: it takes the viewport's size, placed by the content's pivot.
    const Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = v.Size()[axis] - b.Size()[axis];
        if (excess <= 0) continue;
        // The added size goes to the side away from the pivot. Content from 300 to 400 in a view
        // from 0 to 400 with pivot 1 has an excess of 300 and a centre of 350 - 150 = 200, so its
        // box becomes 0 to 400 and the top edge stays put.
        const float centre = (b.min[axis] + b.max[axis]) * 0.5f - excess * (c->pivot[axis] - 0.5f);
        b.min[axis] = centre - v.Size()[axis] * 0.5f;
        b.max[axis] = centre + v.Size()[axis] * 0.5f;
    }
    return b;
}

// Returns the move that brings the content back to the edge after it has shifted by `delta`. In a
// view from 0 to 400, content at 50 to 850 gives -50, and content at -500 to 300 gives 100.
// ContentBounds is at least as large as the view, so gaps at both ends do not compete. Disabled
// axes get 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    c.min += delta;
    c.max += delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float minOffset = v.min[axis] - c.min[axis];  // < 0: a gap at the low end
        const float maxOffset = v.max[axis] - c.max[axis];  // > 0: a gap at the high end
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

glm::vec2 ScrollRect::ScreenToContent(glm::vec2 screenDelta) const {
    const Canvas* canvas = Canvas::Of(*GetSceneObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    glm::vec2 delta = screenDelta / scale;
    // Scaling between the canvas and the content's parent stretches the finger's travel.
    if (canvas && content) {
        // Anchored positions are in the parent's units: with a root scale of 1 and a parent scale
        // of 2, a travel of 15 becomes 7.5. An axis with a zero scale is left unconverted to avoid
        // dividing by it.
        const Transform* parent = content->Parent();
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        const glm::vec3 rootScale = canvas->RootCanvas()->GetTransform()->LossyScale();
        for (int axis = 0; axis < 2; ++axis)
            if (parentScale[axis] != 0 && rootScale[axis] != 0)
                delta[axis] *= rootScale[axis] / parentScale[axis];
    }
    return delta;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    if (anchored != current) c->SetAnchoredPosition(anchored);
}

// 0 means the low end (left or bottom) is in view and 1 the high end. Content from -300 to 700 in
// a view from 0 to 400 hides 600, so the result is 300 / 600 = 0.5. With nothing hidden there is
// no range to divide by, and the result is 0 or 1.
glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return glm::vec2(0.0f);
    const Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    glm::vec2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.001f)
            result[axis] = v.min[axis] > c.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (v.min[axis] - c.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds bounds = ContentBounds();
    const Bounds v = ViewBounds();
    const float hidden = bounds.Size()[axis] - v.Size()[axis];
    // The inverse of NormalizedPosition: for 0.5 with 600 hidden, the content's low edge belongs
    // 300 below the view's.
    const float wantedMin = v.min[axis] - value * hidden;
    glm::vec2 anchored = c->AnchoredPosition();
    const float move = wantedMin - bounds.min[axis];
    if (std::abs(move) <= 0.01f) return;
    anchored[axis] += move;
    c->SetAnchoredPosition(anchored);  // either axis may be set from code, enabled or not
    // Leftover speed would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !content) return;
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
    dragStartContent_ = content->AnchoredPosition();
    dragTravel_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging_ || !content) return;
    // Travel is summed from the start of the drag without resistance, so the pull past an edge is
    // worked out afresh from the full distance instead of being damped again on each event.
    dragTravel_ += ScreenToContent(event.delta);
    glm::vec2 position = dragStartContent_ + dragTravel_;
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    const glm::vec2 offset = CalculateOffset(position - current);
    position += offset;
    // `position` is at the edge by now. For a pull of 100 past it in a view of 400, the offset is
    // -100, and subtracting RubberDelta's -48 puts the content 48 beyond. Clamped skips this and
    // stops at the edge.
    if (movementType == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], v.Size()[axis]);
    }
    SetContentPosition(position);
}

// velocity_ is kept, so LateUpdate can go on from the speed of the drag.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content) return;
    const float amount = event.scrollDelta * scrollSensitivity;
    glm::vec2 position = content->AnchoredPosition();
    // Turning the wheel away from the player reveals what lies above (or, sideways, to the right).
    if (vertical)
        position.y -= amount;
    else if (horizontal)
        position.x -= amount;
    // Elastic content may be wheeled past the edge; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    // The measured speed below divides by dt, so a frame of zero length skips motion and
    // measuring.
    if (dt > 0) {
        const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
        if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
            glm::vec2 position = c->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = velocity_[axis];
                // Outside the edges the spring takes over from gliding, starting from the current
                // speed.
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                    if (std::abs(speed) < kStopSpeed) speed = 0;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second, whatever the
                    // frame rate: at 0.25, a speed of 800 falls to 400 after half a second and to
                    // 200 after a whole one.
                    speed *= std::pow(decelerationRate, dt);
                    if (std::abs(speed) < kStopSpeed) speed = 0;
                    position[axis] += speed * dt;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                const glm::vec2 back = CalculateOffset(position - c->AnchoredPosition());
                position += back;
                for (int axis = 0; axis < 2; ++axis)
                    if (back[axis] != 0) velocity_[axis] = 0;  // stopped by the edge
            }
            SetContentPosition(position);
        }
        // Blending evens out uneven finger movement: a frame of 0.02 s takes 20% of the new
        // measurement. Without a previous position there is nothing to measure against.
        if (dragging_ && inertia && hasPrevious_) {
            const glm::vec2 measured = (c->AnchoredPosition() - previousPosition_) / dt;
            velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    // This must come after the measurement above, because it overwrites previousPosition_.
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
    // Moves made while disabled then count neither as speed nor as a change to report.
    hasPrevious_ = false;
}

// The caller must have checked that content is set. The position is stored before the event, so a
// move made by a listener is noticed on the next frame.
void ScrollRect::NotifyIfMoved() {
    const glm::vec2 position = content->AnchoredPosition();
    const bool moved = hasPrevious_ && position != previousPosition_;
    previousPosition_ = position;
    hasPrevious_ = true;
    if (moved) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace Engine
