#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). A graphic draws over its object's
// RectTransform rect, in the canvas's hierarchy order (see engine/ui/Canvas.h), and when raycastTarget
// is set it is what the event system's ray casts hit: a tap lands on the topmost raycast-target
// graphic under the pointer, and that graphic's object is where pointer events start.
//
// Colour: the drawn colour is `color` times the tint a Selectable's colour transition sets, with the
// alpha also multiplied by the alpha of the CanvasGroups above. Colour and fade tweens drive `color`.
//
// Template fields: "color" ("#RRGGBB[AA]"), "raycastTarget".
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Color.h"
#include "engine/tween/Tweenable.h"
#include "engine/ui/CanvasPart.h"

namespace Engine {

class CanvasDrawList;
class Reflector;

// Where a graphic draws this frame, worked out by the canvas walk. Transient.
struct GraphicPlacement {
    glm::mat4 toDraw{1.0f};    // the graphic's local space -> draw-list reference pixels
    std::optional<Rect> clip;  // draw-list reference pixels; set under a Mask
    float alpha = 1.0f;        // product of the CanvasGroup alphas above
    Rect rect;                 // the graphic's LocalRect() as the canvas laid it out this frame
};

// A point of local space in draw-list reference pixels.
glm::vec2 ToDraw(const glm::mat4& toDraw, glm::vec2 local);
// The reverse: a draw-space point in local space; nullopt when the placement squashes the local
// plane to a line or a point (a scale of 0), so nothing there can be hit.
std::optional<glm::vec2> FromDraw(const glm::mat4& toDraw, glm::vec2 drawPoint);

class Graphic : public Component, public ColorTweenable, public CanvasPart {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a Selectable's colour transition; not a template field.
    Color tint = Color::White();

    static void Reflect(Reflector& r);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    // color x tint, alpha times `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    // Adds this graphic's quads or text to `list`.
    virtual void Submit(CanvasDrawList& list, const GraphicPlacement& at) const = 0;
    // Whether a point of local space (pivot at the origin) hits the graphic; the rect by default.
    virtual bool Raycast(glm::vec2 localPoint) const;

    CanvasPartKind PartKind() const override { return CanvasPartKind::Graphic; }
    glm::vec4 TweenColor() const override { return {color.r, color.g, color.b, color.a}; }
    void SetTweenColor(const glm::vec4& c) override { color = {c.r, c.g, c.b, c.a}; }

protected:
    // The object's rect in local space; empty when the object has no RectTransform.
    Rect LocalRect() const;
};

}  // namespace Engine
