#pragma once
// Collision: what a component learns when its object's rigid body starts or stops touching another
// one. Components that want to know implement CollisionListener; after each physics step the
// enabled listeners on both objects are called, once per pair that started (or stopped) touching.
// The Collision is transient: read it during the call, do not keep a reference to it.
// Contacts between two kinematic bodies are not reported (they never push each other).
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class RigidBody;
class SceneObject;

struct Collision {
    Ref<SceneObject> other;  // the object touched
    Ref<RigidBody> otherBody;
    glm::vec3 point{0.0f};             // a contact point, world space
    glm::vec3 normal{0.0f};            // contact normal pointing from the other body towards this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, world units/s
};

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace Engine
