/*
 * Forwards gravity calls to the running world's simulation and registers the rigid body type.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

void Physics::Install(World& world) {
    PhysicsWorld::Install(world);
}

// Without a running world this answers the value a new simulation starts with, while SetGravity
// then has no effect.
glm::vec3 Physics::Gravity() {
    PhysicsWorld* simulation = PhysicsWorld::Current();
    return simulation ? simulation->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* simulation = PhysicsWorld::Current()) simulation->SetGravity(gravity);
}

void RegisterPhysicsComponents(TypeRegistry& types) {
    types.Add<RigidBody>("RigidBody");
}

}  // namespace Engine
