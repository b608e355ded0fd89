/*
 * Turns a sprite into two textured triangles in world space. The corner positions serve both the
 * bounds and the submitted quad, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

// Needs a non-null sprite, which both callers check first. A 2 x 1 sprite with pivot (0.5, 0.5)
// spans (-1, -0.5) to (1, 0.5) before the transform.
std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const {
    const glm::vec2 size = sprite->WorldSize();
    const glm::vec2 lo = -sprite->pivot * size, hi = lo + size;
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return {GetTransform()->Position(), glm::vec3(0.0f)};
    auto corners = WorldCorners();
    // The box starts as a point on a corner, so the world origin is not drawn into it.
    Bounds b{corners[0], glm::vec3(0.0f)};
    for (const auto& c : corners) b.Encapsulate(c);
    return b;
}

void SpriteRenderer::Submit(CameraPass& pass) const {
    if (!sprite || !sprite->texture || color.a <= 0.0f) return;
    const auto corners = WorldCorners();
    const Rect uv = sprite->UvRect();
    glm::vec2 uvLo = uv.min, uvHi = uv.Max();
    // Flipping swaps texture coordinates only; the corners and the bounds stay put.
    if (flipX) std::swap(uvLo.x, uvHi.x);
    if (flipY) std::swap(uvLo.y, uvHi.y);
    const glm::vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    // Taken before the push, as AddGeometry needs the index where this quad's six vertices begin.
    const size_t first = pass.vertices.size();
    for (int i : {0, 1, 2, 0, 2, 3}) pass.vertices.push_back({corners[i], uvs[i], color});
    pass.AddGeometry(first, sprite->texture, blend, (corners[0] + corners[2]) * 0.5f, sortingOrder);
}

}  // namespace Engine
