#pragma once
// StackPartController: one piece of a platform. While its platform is intact the piece turns with it
// and has no body in the physics world (a resting piece collides with nothing, so it costs nothing);
// when the platform breaks the piece's rigid body wakes up dynamic and flies. Deactivating the piece
// (its platform going back to the pool) makes the body kinematic and asleep again and puts the piece
// back at the local position and angles it had when it was first activated.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
class Reflector;
class RigidBody;
}  // namespace Engine
class StackController;

class StackPartController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::RigidBody> rigid;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<StackController> StackControllerParent;
    glm::vec3 originalLocalPos{0.0f};
    glm::vec3 originalLocalAngles{0.0f};

    bool IsDeadlyPart() const { return isDeadlyPart_; }
    void SetDeadlyPart(bool deadly) { isDeadlyPart_ = deadly; }
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    // Gives the piece its meshes when its renderer has none: `seated` while the platform is whole,
    // `whole` from its break until it is back in the pool.
    void SetMeshes(std::shared_ptr<Engine::Mesh> whole, std::shared_ptr<Engine::Mesh> seated);
    // Turns the piece loose: dynamic now, and on the next physics step pushed away from the platform's
    // centre with a spin and a downward speed (the speed is set before the push, which it would erase).
    void Shatter();
    // Detaches whatever was parented to the piece meanwhile (splash decals) back to the scene root.
    void RemoveAllChilds();
    // Centre of the piece's mesh bounds in world space.
    glm::vec3 GetCenterMeshPosition() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    bool isDeadlyPart_ = false;
    bool recorded_ = false;
    std::shared_ptr<Engine::Mesh> wholeMesh_, seatedMesh_;  // null: the renderer keeps its own mesh
};
