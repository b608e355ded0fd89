/*
 * Files one camera's draws into an opaque and a transparent list, giving each transparent item the
 * depth along the view that later helps decide its drawing order.
 */
#include "engine/render/RenderQueue.h"

#include <glm/geometric.hpp>

namespace Engine {

float CameraPass::DepthOf(const glm::vec3& world) const {
    return glm::dot(world - position, forward);
}

void CameraPass::AddMesh(std::shared_ptr<Mesh> mesh, const Material* material, const glm::mat4& model,
                         int sortingOrder) {
    if (!mesh) return;
    if (!material) material = Material::Default().get();
    MeshDraw draw{std::move(mesh), material, model};
    if (!material->IsTransparent()) {
        opaque.push_back(draw);
        return;
    }
    // Column 3 of the matrix is the object's translation, so a mesh sorts by its origin, not by
    // its nearest triangle.
    transparent.push_back({sortingOrder, DepthOf(glm::vec3(model[3])), draw});
}

void CameraPass::AddGeometry(GeometryDraw geometry, const glm::vec3& sortPoint, int sortingOrder) {
    if (geometry.vertices.empty()) return;
    transparent.push_back({sortingOrder, DepthOf(sortPoint), std::move(geometry)});
}

}  // namespace Engine
