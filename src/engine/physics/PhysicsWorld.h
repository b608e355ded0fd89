#pragma once
// PhysicsWorld: the rigid-body simulation of one engine World. Physics::Install (engine/physics/
// Physics.h) creates it and adds its step to the world's Physics phase, which runs once per fixed step
// of Time::FixedDeltaTime seconds (after every FixedUpdate, before the routines waiting for
// NextPhysicsStep). One step, in order:
//   1. kinematic bodies take the pose of their transforms; dynamic bodies whose transform was moved
//      by game code since the last step are placed there (keeping their velocity)
//   2. the simulation advances one fixed step
//   3. dynamic bodies write their pose to their transforms
//   4. collision listeners hear about contacts that began or ended (engine/physics/Collision.h)
// It is a system of its world, so it goes away with it; bodies still enabled then are simply dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"

class btDiscreteDynamicsWorld;

namespace Engine {

class RigidBody;
class World;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The simulation of the running world, installing it there first when needed; nullptr without one.
    static PhysicsWorld* Current();
    // Installs a simulation in `world` unless it already has one.
    static void Install(World& world);

    // World units per second squared; (0, -9.81, 0) at the start.
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // One fixed step of `seconds` (see the header comment).
    void Step(float seconds);
    // The world's Physics phase: one step of Time::FixedDeltaTime.
    void Run() override;
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    World* GetWorld() const { return world_; }

    // --- used by RigidBody ---
    // Bullet's world, made on the first call (the first body enabled).
    btDiscreteDynamicsWorld& Dynamics();
    void Add(RigidBody* body);
    void Remove(RigidBody* body);

private:
    struct Impl;
    struct Contact;
    void ReportContacts();

    World* world_;
    std::unique_ptr<Impl> impl_;  // made by the first Dynamics() call
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<RigidBody*> bodies_;  // enabled bodies, in the order they were enabled
};

}  // namespace Engine
