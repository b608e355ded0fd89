#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. Template fields: "mesh"
// (a mesh resource such as "builtin/box", see engine/render/Mesh.h), "material" (a material
// resource, see engine/render/Material.h) and "sortingOrder".
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Reflector;

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null: Material::Default()

    static void Reflect(Reflector& r);

    // The shared material (may be null).
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    // A private copy of the material, made on first call, so changing it affects only this renderer.
    Material& OwnMaterial();

    // The mesh's bounds in its local space (a zero box without a mesh).
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    void Submit(CameraPass& pass) const override;

private:
    const Material* ownedFrom_ = nullptr;  // the shared material OwnMaterial copied
};

}  // namespace Engine
