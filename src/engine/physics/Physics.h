#pragma once
// Physics: setting up the rigid-body simulation of a world (see engine/physics/PhysicsWorld.h for
// how a step runs, engine/physics/RigidBody.h for bodies). The program and test fixtures call
// Install; the first rigid body enabled in a world without a simulation installs one too.
#include <glm/vec3.hpp>

namespace Engine {

class TypeRegistry;
class World;

namespace Physics {
// Adds the physics step to `world`'s Physics phase (once per world).
void Install(World& world);
// World units per second squared; (0, -9.81, 0) unless changed.
glm::vec3 Gravity();
void SetGravity(const glm::vec3& gravity);
}  // namespace Physics

// The physics components templates and scenes may name: RigidBody.
void RegisterPhysicsComponents(TypeRegistry& types);

}  // namespace Engine
