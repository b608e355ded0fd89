/*
 * Files a mesh with its material and its object's matrix into the camera pass it is given, and
 * makes a private material copy once a caller asks for one to change.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("mesh", &MeshRenderer::mesh);
    r.Field("material", &MeshRenderer::material);
    r.Field("sortingOrder", &MeshRenderer::sortingOrder);
}

Material& MeshRenderer::OwnMaterial() {
    // Copy again if someone assigned another shared material since the last copy.
    if (!material || material.get() != ownedFrom_) {
        material = (material ? material : Material::Default())->Clone();
        // Holds the clone's address, not the source's: the next call finds the material unchanged
        // and returns the same clone, while a newly assigned material differs and is cloned in
        // turn.
        ownedFrom_ = material.get();
    }
    return *material;
}

Bounds MeshRenderer::LocalBounds() const {
    return mesh ? mesh->LocalBounds() : Bounds{};
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    if (!mesh) return {t ? t->Position() : glm::vec3(0.0f), glm::vec3(0.0f)};
    return mesh->LocalBounds().Transformed(t->LocalToWorldMatrix());
}

void MeshRenderer::Submit(CameraPass& pass) const {
    if (!mesh) return;
    pass.AddMesh(mesh, material ? material.get() : nullptr, GetTransform()->LocalToWorldMatrix(),
                 sortingOrder);
}

}  // namespace Engine
