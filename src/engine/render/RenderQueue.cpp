#include "engine/render/RenderQueue.h"

#include <glm/geometric.hpp>

namespace Engine {

void CameraPass::ClearDraws() {
    opaque.clear();
    transparent.clear();
    vertices.clear();
}

float CameraPass::DepthOf(const glm::vec3& world) const {
    return glm::dot(world - position, forward);
}

void CameraPass::AddMesh(std::shared_ptr<Mesh> mesh, const Material* material, const glm::mat4& model,
                         int sortingOrder) {
    if (!mesh) return;
    if (!material) material = Material::Default().get();
    MeshDraw draw{std::move(mesh), material, model};
    if (!material->IsTransparent()) {
        opaque.push_back(std::move(draw));
        return;
    }
    transparent.push_back(
        {sortingOrder, DepthOf(glm::vec3(model[3])), uint32_t(transparent.size()), std::move(draw)});
}

void CameraPass::AddGeometry(size_t firstVertex, std::shared_ptr<Texture> texture, BlendMode blend,
                             const glm::vec3& sortPoint, int sortingOrder) {
    if (firstVertex >= vertices.size()) return;
    GeometryDraw geometry{uint32_t(firstVertex), uint32_t(vertices.size() - firstVertex), std::move(texture),
                          blend};
    transparent.push_back(
        {sortingOrder, DepthOf(sortPoint), uint32_t(transparent.size()), std::move(geometry)});
}

std::span<const DrawVertex> CameraPass::VerticesOf(const GeometryDraw& geometry) const {
    return std::span<const DrawVertex>(vertices).subspan(geometry.firstVertex, geometry.vertexCount);
}

}  // namespace Engine
