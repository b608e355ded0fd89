#pragma once
// RigidBody: puts its scene object under the physics simulation (engine/physics/PhysicsWorld.h).
//
//   dynamic    (the default) moved by gravity, forces, impulses and contacts; after each physics
//              step it writes its pose to the object's transform
//   kinematic  follows its transform, which game code moves; it pushes dynamic bodies but nothing
//              pushes it. A body that should never move (a floor) is kinematic too.
// Switching between the two takes effect at once; a body switched to dynamic starts at rest.
//
// The body exists while the component is enabled in an active object: OnEnable places it at the
// object's pose, OnDisable takes it out of the simulation (its velocity is lost). Fields set by a
// template ("mass", "isKinematic", "useGravity", "shape") are read when it is first enabled; later
// changes go through the setters. Units: world units, seconds, kilograms, radians for angular
// velocity; forces and impulses in world axes.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CollisionShape.h"

class btRigidBody;

namespace Engine {

class PhysicsWorld;
class Reflector;

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;
    static void Reflect(Reflector& r);

    float Mass() const { return mass_; }
    // Above 0; for a body that should not move, use a kinematic one.
    void SetMass(float kilograms);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    const CollisionShape& Shape() const { return shape_; }
    void SetShape(CollisionShape shape);

    // Zero while the body is kinematic or disabled; setting them then does nothing.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& unitsPerSecond);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // Forces and torques act during the next physics step only; impulses change the velocity at
    // once. "AtPosition" ones act at a world point, so they also make the body spin. All of them wake
    // a sleeping body and do nothing to kinematic or disabled ones.
    void AddForce(const glm::vec3& force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
    void AddImpulse(const glm::vec3& impulse);
    void AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint);
    void AddTorque(const glm::vec3& torque);
    void AddTorqueImpulse(const glm::vec3& impulse);

    // The centre of mass in world space.
    glm::vec3 WorldCenterOfMass() const;
    // True while the simulation holds it (enabled in an active object).
    bool IsSimulated() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Body;
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Create();
    void DestroyBody();
    void Rebuild();          // after a change of shape
    void ApplyMotionType();  // kinematic flags, or the mass and inertia of a dynamic body
    void ApplyGravity();
    void Stop();
    btRigidBody* DynamicBody() const;  // nullptr while kinematic or disabled
    // The object's pose, and the pose of the body's centre of mass that goes with it.
    Pose ObjectPose() const;
    Pose BodyPoseFor(const Pose& object) const;
    // Puts the body at the object's current pose and remembers that pose.
    void PlaceAtObject();
    // Called by PhysicsWorld around each step.
    void BeforeStep();
    void AfterStep();
    void Detach();  // the simulation went away first

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionShape shape_;

    std::unique_ptr<Body> body_;
    PhysicsWorld* world_ = nullptr;
    Pose written_;                  // the object's pose after the last step wrote (or placed) it
    glm::vec3 appliedScale_{1.0f};  // the object scale the shape was built for
    glm::vec3 centerOfMass_{0.0f};  // in the object's local space, before scale
};

}  // namespace Engine
