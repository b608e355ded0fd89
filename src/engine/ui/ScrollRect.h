#pragma once
// ScrollRect: a scroll area. The player drags `content` (usually larger than the viewport) inside
// `viewport` (its own rect when not set; put a Mask on it to hide what lies outside). Dragging moves
// the content with the finger along the enabled axes; on release it keeps gliding with its speed
// (inertia, slowing by decelerationRate per second) until it stops or meets an edge. The mouse wheel
// scrolls it too.
//
// Movement types at the edges:
//   Unrestricted  the content goes anywhere
//   Elastic       it can be pulled past an edge with growing resistance and springs back in
//                 `elasticity` seconds after release
//   Clamped       it stops at the edges
// Content smaller than the viewport rests at the side its pivot names.
//
// Normalized position per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
// Units: reference pixels of the canvas; speeds in reference pixels per second (unscaled time, so
// scrolling works while the game is paused). The content should sit under the viewport without
// rotation or scaling of its own.
//
// Template fields: "content", "viewport" ("@path"), "horizontal", "vertical", "movementType"
// ("Unrestricted", "Elastic", "Clamped"), "elasticity", "inertia", "decelerationRate",
// "scrollSensitivity" (reference pixels per wheel step).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Reflector;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 40.0f;
    UiEvent<glm::vec2> onValueChanged;  // the normalized position, after every movement

    static void Reflect(Reflector& r);

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    // Content rect in viewport space, grown to the viewport's size around its pivot when smaller.
    Bounds ContentBounds() const;
    // How far the content must move to be back inside after moving by `delta`; zero when Unrestricted.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // Window pixels -> the content's reference pixels.
    glm::vec2 ScreenToContent(glm::vec2 screenDelta) const;
    void SetContentPosition(glm::vec2 anchored);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 dragStartContent_{0.0f};  // content anchored position when the drag began
    glm::vec2 dragTravel_{0.0f};        // pointer travel since then, in content units
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace Engine
