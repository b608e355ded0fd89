/*
 * Holds a platform piece at rest until its break, then lets physics throw it. OnEnable records the
 * resting pose, Shatter swaps the mesh, wakes the body and starts FlyApart, and OnDisable brings
 * back the pose, the seated mesh and the sleeping body, so that the pooled piece can be used
 * again.
 */
#include "arcade/StackPartController.h"

#include <glm/geometric.hpp>

#include "arcade/StackController.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

namespace {
constexpr glm::vec3 kUp{0, 1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0}, kDown{0, -1, 0};

Engine::Routine FlyApart(Engine::Ref<StackPartController> self) {
    if (!self || !self->rigid || !self->StackControllerParent) co_return;
    const glm::vec3 p = self->StackControllerParent->GetTransform()->Position();
    const glm::vec3 c = self->GetCenterMeshPosition();
    // The push leans to the side on which the piece lies, judged by world x alone. With p.x 0 and
    // c.x 0.8 the difference is negative, so kRight is chosen and d is about (0.55, 0.83, 0).
    const glm::vec3 d = glm::normalize(kUp * 1.5f + (p.x - c.x >= 0 ? kLeft : kRight));
    co_await Engine::NextPhysicsStep();
    if (!self || !self->rigid) co_return;
    Engine::RigidBody& body = *self->rigid;
    body.SetVelocity(kDown * 15.0f);
    // Applied at the platform's position instead of the piece's centre, so the push can turn the
    // piece as well.
    body.AddImpulseAtPosition(d * Engine::Random::Range(30.0f, 45.0f), p);
    body.AddTorque(kLeft * Engine::Random::Range(110.0f, 180.0f));
}
}  // namespace

void StackPartController::Reflect(Engine::Reflector& r) {
    r.Field("rigid", &StackPartController::rigid);
    r.Field("meshRenderer", &StackPartController::meshRenderer);
}

// Fills only empty references, so it can run repeatedly, and SetMeshes does not depend on Awake
// having run.
void StackPartController::FindParts() {
    if (!rigid) rigid = GetComponent<Engine::RigidBody>();
    if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (!StackControllerParent)
        if (Engine::SceneObject* parent = GetSceneObject()->Parent())
            StackControllerParent = parent->GetComponent<StackController>();
}

void StackPartController::Awake() {
    FindParts();
}

void StackPartController::OnEnable() {
    FindParts();
    // A pooled piece is enabled again for each use; only the first pose is recorded.
    if (recorded_) return;
    originalLocalPos = GetTransform()->LocalPosition();
    originalLocalAngles = GetTransform()->LocalEulerAngles();
    recorded_ = true;
}

void StackPartController::OnDisable() {
    if (rigid) {
        rigid->SetKinematic(true);
        rigid->SetEnabled(false);
    }
    GetTransform()->SetLocalPosition(originalLocalPos);
    GetTransform()->SetLocalEulerAngles(originalLocalAngles);
    if (meshRenderer && seatedMesh_) meshRenderer->mesh = seatedMesh_;
}

void StackPartController::SetMeshes(std::shared_ptr<Engine::Mesh> whole,
                                    std::shared_ptr<Engine::Mesh> seated) {
    FindParts();
    // A renderer with its own mesh keeps it, and both members stay null, which makes Shatter and
    // OnDisable skip their mesh swaps.
    if (!meshRenderer || meshRenderer->mesh) return;
    wholeMesh_ = std::move(whole);
    seatedMesh_ = std::move(seated);
    meshRenderer->mesh = seatedMesh_;
}

void StackPartController::SetMaterial(std::shared_ptr<Engine::Material> material) {
    if (meshRenderer) meshRenderer->SetMaterial(std::move(material));
}

void StackPartController::Shatter() {
    if (!rigid) return;
    // The mesh changes before the box is built, because LocalBounds has to measure the mesh that
    // flies.
    if (meshRenderer && wholeMesh_) meshRenderer->mesh = wholeMesh_;
    if (meshRenderer)
        rigid->SetShape(Engine::CollisionShape::Box(meshRenderer->LocalBounds().Size(),
                                                    meshRenderer->LocalBounds().center));
    rigid->SetEnabled(true);
    rigid->SetKinematic(false);
    StartRoutine(FlyApart(this));
}

void StackPartController::RemoveAllChilds() {
    // Each detach shortens the child list, so index 0 is taken until none is left.
    Engine::Transform* t = GetTransform();
    while (t->ChildCount() > 0) t->GetChild(0)->SetParent(nullptr);
}

glm::vec3 StackPartController::GetCenterMeshPosition() const {
    return meshRenderer ? meshRenderer->WorldBounds().center : GetTransform()->Position();
}
