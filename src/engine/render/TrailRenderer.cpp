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
    // The ribbon runs through the stored points and ends at the object itself.
    std::vector<Point> path = points_;
    const glm::vec3 here = GetTransform()->Position();
    if (emitting && (path.empty() || path.back().position != here)) path.push_back({here, clock_});
    if (path.size() < 2 || time <= 0.0f) return;

    std::vector<glm::vec3> left(path.size()), right(path.size());
    std::vector<Color> colors(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const glm::vec3 prev = path[i > 0 ? i - 1 : i].position,
                        next = path[i + 1 < path.size() ? i + 1 : i].position;
        glm::vec3 side = glm::cross(next - prev, pass.position - path[i].position);
        const float length = glm::length(side);
        side = length > 1e-6f ? side / length : pass.right;
        const float age = std::clamp((clock_ - path[i].born) / time, 0.0f, 1.0f);
        const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
        left[i] = path[i].position - side * half;
        right[i] = path[i].position + side * half;
        colors[i] = Color::Lerp(startColor, endColor, age);
    }
    GeometryDraw geometry;
    geometry.texture = texture;
    geometry.blend = blend;
    geometry.vertices.reserve((path.size() - 1) * 6);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float u0 = float(i) / (path.size() - 1), u1 = float(i + 1) / (path.size() - 1);
        const DrawVertex a{left[i], {u0, 0}, colors[i]}, b{right[i], {u0, 1}, colors[i]};
        const DrawVertex c{right[i + 1], {u1, 1}, colors[i + 1]}, d{left[i + 1], {u1, 0}, colors[i + 1]};
        geometry.vertices.insert(geometry.vertices.end(), {a, b, c, a, c, d});
    }
    pass.AddGeometry(std::move(geometry), here, sortingOrder);
}

}  // namespace Engine
