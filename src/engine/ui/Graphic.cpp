/*
 * Maps points between a graphic's local space and draw space, mixes its drawn colour and supplies
 * the default hit test on its rect.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/FieldCodec.h"

namespace Engine {

glm::vec2 ToDraw(const glm::mat4& toDraw, glm::vec2 local) {
    const glm::vec4 p = toDraw * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

std::optional<glm::vec2> FromDraw(const glm::mat4& toDraw, glm::vec2 drawPoint) {
    // Only the 2D part matters, and it stays invertible when a z scale of 0 flattens the rest.
    const glm::mat2 linear{glm::vec2(toDraw[0]), glm::vec2(toDraw[1])};
    // The determinant is the factor by which areas grow: scales of 2 and 3 give 6, while 2 and 0
    // give 0, which has no inverse.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return std::nullopt;
    return glm::inverse(linear) * (drawPoint - glm::vec2(toDraw[3]));
}

void Graphic::Reflect(Reflector& r) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(glm::vec2 localPoint) const {
    return LocalRect().Contains(localPoint);
}

Rect Graphic::LocalRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->LocalRect() : Rect{};
}

}  // namespace Engine
