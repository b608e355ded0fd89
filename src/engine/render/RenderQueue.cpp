/*
 * Collects one camera's draws, culling meshes and filing them as opaque or transparent. Sprites,
 * particles and the like append vertices to a shared pool first, then file that range through
 * AddGeometry. Depths are recorded here, but sorting happens later.
 */
#include "engine/render/RenderQueue.h"

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

void CameraPass::ClearDraws() {
    opaque.clear();
    transparent.clear();
    vertices.clear();
}

float CameraPass::DepthOf(const glm::vec3& world) const {
    return glm::dot(world - position, forward);
}

bool CameraPass::MayShow(const Bounds& local, const glm::mat4& model) const {
    // The box's corners in clip space; it is hidden when all of them lie beyond the same plane.
    const glm::mat4 toClip = viewProjection * model;
    const glm::vec4 center = toClip * glm::vec4(local.center, 1.0f);
    // The matrix is linear, so each corner is the centre plus or minus these three vectors, which
    // saves eight full transforms.
    const glm::vec4 axes[3] = {toClip[0] * local.extents.x, toClip[1] * local.extents.y,
                               toClip[2] * local.extents.z};
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec4 c = center;
        // Each bit picks a sign: corner 5 (binary 101) takes +x, -y, +z.
        for (int axis = 0; axis < 3; ++axis) c += (corner >> axis & 1) ? axes[axis] : -axes[axis];
        // Comparing with w instead of dividing by it keeps the test valid for corners behind the
        // camera.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int side : outside)
        if (side == 8) return false;
    return true;
}

void CameraPass::AddMesh(std::shared_ptr<Mesh> mesh, const Material* material, const glm::mat4& model,
                         int sortingOrder) {
    if (!mesh || !MayShow(mesh->LocalBounds(), model)) return;
    if (!material) material = Material::Default().get();
    // Must be computed before the mesh pointer is moved into the draw.
    const float depth = DepthOf(glm::vec3(model * glm::vec4(mesh->LocalBounds().center, 1.0f)));
    MeshDraw draw{std::move(mesh), material, model, depth};
    if (!material->IsTransparent()) {
        opaque.push_back(std::move(draw));
        return;
    }
    // The filing number is also the draw's index in this list, which the later sort uses to find
    // it. Depth here is that of the model's origin, not the mesh centre.
    transparent.push_back(
        {sortingOrder, DepthOf(glm::vec3(model[3])), uint32_t(transparent.size()), std::move(draw)});
}

void CameraPass::AddGeometry(size_t firstVertex, std::shared_ptr<Texture> texture, BlendMode blend,
                             const glm::vec3& sortPoint, int sortingOrder) {
    if (firstVertex >= vertices.size()) return;
    // Stored as offsets because the pool may reallocate as it grows.
    GeometryDraw geometry{uint32_t(firstVertex), uint32_t(vertices.size() - firstVertex), std::move(texture),
                          blend};
    transparent.push_back(
        {sortingOrder, DepthOf(sortPoint), uint32_t(transparent.size()), std::move(geometry)});
}

// The span is valid only until the pool grows or is cleared.
std::span<const DrawVertex> CameraPass::VerticesOf(const GeometryDraw& geometry) const {
    return std::span<const DrawVertex>(vertices).subspan(geometry.firstVertex, geometry.vertexCount);
}

}  // namespace Engine
