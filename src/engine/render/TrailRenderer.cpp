/*
 * Records where an object has been and turns that path into a camera-facing strip of triangles.
 * LateUpdate advances a private clock, removes expired points and adds new ones, which keeps
 * points_ ordered from oldest to newest. Submit and WorldBounds only read that list and the
 * object's current position. Submit appends world-space vertices to the camera pass, and the
 * render backend draws them from there.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

void TrailRenderer::Reflect(Reflector& r) {
    r.Field("time", &TrailRenderer::time);
    r.Field("startWidth", &TrailRenderer::startWidth);
    r.Field("endWidth", &TrailRenderer::endWidth);
    r.Field("startColor", &TrailRenderer::startColor);
    r.Field("endColor", &TrailRenderer::endColor);
    r.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    r.Field("emitting", &TrailRenderer::emitting);
    r.Field("texture", &TrailRenderer::texture);
    r.Field("blend", &TrailRenderer::blend);
    r.Field("sortingOrder", &TrailRenderer::sortingOrder);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    clock_ += Time::DeltaTime();
    // The test is >=, so with time 0.5 a point born at 1.0 goes when the clock reads 1.5. It runs
    // before the emitting check, which lets a stopped trail shrink away.
    std::erase_if(points_, [&](const Point& p) { return clock_ - p.born >= time; });
    if (!emitting) return;
    const glm::vec3 here = GetTransform()->Position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, clock_});
}

Bounds TrailRenderer::WorldBounds() const {
    const glm::vec3 here = GetTransform()->Position();
    Bounds b{here, glm::vec3(0.0f)};
    for (const auto& p : points_) b.Encapsulate(p.position);
    const float half = std::max(startWidth, endWidth) * 0.5f;
    b.extents += glm::vec3(half);
    return b;
}

void TrailRenderer::Submit(CameraPass& pass) const {
    // The ribbon runs through the stored points and ends at the object itself. The path is read in
    // place (no copy), each point's edge made once and joined to the previous one.
    const glm::vec3 here = GetTransform()->Position();
    // An object still exactly on its last point adds no end point, which would make a segment of
    // zero length.
    const bool endsHere = emitting && (points_.empty() || points_.back().position != here);
    const size_t count = points_.size() + (endsHere ? 1 : 0);
    if (count < 2 || time <= 0.0f) return;
    const auto pointAt = [&](size_t i) { return i < points_.size() ? points_[i] : Point{here, clock_}; };

    struct Edge {
        glm::vec3 left, right;
        Color color;
    };
    const auto edgeAt = [&](size_t i) {
        const Point p = pointAt(i);
        const glm::vec3 prev = pointAt(i > 0 ? i - 1 : i).position,
                        next = pointAt(i + 1 < count ? i + 1 : i).position;
        // The cross product is perpendicular to both the path and the view direction, which turns
        // the ribbon's flat side to the camera. It vanishes when the path points straight at the
        // camera, hence the fallback to pass.right.
        glm::vec3 side = glm::cross(next - prev, pass.position - p.position);
        const float length = glm::length(side);
        side = length > 1e-6f ? side / length : pass.right;
        const float age = std::clamp((clock_ - p.born) / time, 0.0f, 1.0f);
        // With time 0.5 and widths 0.2 to 0, a point 0.25 s old has age 0.5 and half width 0.05.
        const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
        return Edge{p.position - side * half, p.position + side * half,
                    Color::Lerp(startColor, endColor, age)};
    };

    // Other draws share this vector, so the start index marks where this trail's vertices begin.
    const size_t first = pass.vertices.size();
    Edge from = edgeAt(0);
    for (size_t i = 0; i + 1 < count; ++i) {
        const Edge to = edgeAt(i + 1);
        const float u0 = float(i) / (count - 1), u1 = float(i + 1) / (count - 1);
        const DrawVertex a{from.left, {u0, 0}, from.color}, b{from.right, {u0, 1}, from.color};
        const DrawVertex c{to.right, {u1, 1}, to.color}, d{to.left, {u1, 0}, to.color};
        for (const DrawVertex& v : {a, b, c, a, c, d}) pass.vertices.push_back(v);
        from = to;
    }
    pass.AddGeometry(first, texture, blend, here, sortingOrder);
}

}  // namespace Engine
