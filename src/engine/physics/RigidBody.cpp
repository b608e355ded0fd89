/*
 * Keeps a scene object's transform and a Bullet rigid body in step. Create builds the shape and
 * the body; DestroyBody or Detach takes them away. Before a step, BeforeStep carries the object's
 * pose and scale to Bullet, and AfterStep carries the result back for an active dynamic body. Both
 * use written_, which tells a move by game code from the body's own last write. Bullet puts a
 * body's origin at its centre of mass, so appliedScale_ and centerOfMass_ must match the shape
 * before a pose is converted.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {
// Keeps degenerate sizes from making shapes Bullet cannot handle.
constexpr float kMinExtent = 1e-3f;
// Convex hulls grow by their collision margin; a thin one keeps them close to the mesh they wrap.
constexpr float kHullMargin = 0.01f;

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet takes w last and glm takes it first. A mixed-up order still compiles but gives a wrong
// rotation.
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The pose handed to Bullet: kinematic bodies are read from it during each step, which lets the
// simulation work out their velocity (so that they push dynamic bodies properly).
class PoseState : public btMotionState {
public:
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform& in) override { pose = in; }
};

// A box leaves the switch by break and is built at the end, where a hull without points also
// becomes a unit box. Absolute values and the lower limit apply there: size (2, 0, -4) gives half
// extents (1, 0.001, 2).
std::unique_ptr<btCollisionShape> MakeShape(const CollisionShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(kMinExtent, shape.radius));
        case ShapeKind::Cylinder: {
            float r = std::max(kMinExtent, shape.radius), h = std::max(kMinExtent, shape.height);
            return std::make_unique<btCylinderShape>(btVector3(r, h * 0.5f, r));
        }
        case ShapeKind::ConvexHull: {
            if (shape.points.empty()) break;
            auto hull = std::make_unique<btConvexHullShape>();
            glm::vec3 center = shape.CenterOfMass();
            // Points are shifted so that the centre of mass lies at the shape's origin, and
            // BodyPoseFor adds the offset back. Passing false puts off the bounds update until
            // recalcLocalAabb, instead of repeating it for each point.
            for (const glm::vec3& p : shape.points) hull->addPoint(ToBt(p - center), false);
            hull->optimizeConvexHull();
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return hull;
        }
        case ShapeKind::Box:
            break;
    }
    if (shape.kind == ShapeKind::ConvexHull)
        Log::Warning("a convex-hull collision shape needs points; using a unit box");
    glm::vec3 half = glm::max(glm::abs(shape.kind == ShapeKind::Box ? shape.size : glm::vec3(1.0f)) * 0.5f,
                              glm::vec3(kMinExtent));
    return std::make_unique<btBoxShape>(ToBt(half));
}
}  // namespace

// Bullet keeps raw pointers to the shape and the motion state. Members are destroyed in reverse
// order, so the body, declared last, goes before the two things it points to.
struct RigidBody::Body {
    std::unique_ptr<btCollisionShape> shape;
    PoseState motion;
    std::unique_ptr<btRigidBody> body;
};

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    DestroyBody();
}

void RigidBody::Reflect(Reflector& r) {
    r.Field("mass", &RigidBody::mass_);
    r.Field("isKinematic", &RigidBody::isKinematic_);
    r.Field("useGravity", &RigidBody::useGravity_);
    r.Field("shape", &RigidBody::shape_);
}

// --- lifetime -------------------------------------------------------------------------------------

void RigidBody::OnEnable() {
    Create();
}

void RigidBody::OnDisable() {
    DestroyBody();
}

void RigidBody::Create() {
    if (body_) return;
    world_ = PhysicsWorld::Current();
    if (!world_) {
        Log::Error("rigid body on \"" + Name() + "\" needs a running engine world; it will not move");
        return;
    }
    // Written as a negation so that NaN is caught as well as zero and negative values.
    if (!(mass_ > 0.0f)) {
        Log::Warning("rigid body on \"" + Name() + "\" has no positive mass; using 1 kg");
        mass_ = 1.0f;
    }
    body_ = std::make_unique<Body>();
    body_->shape = MakeShape(shape_);
    centerOfMass_ = shape_.CenterOfMass();
    appliedScale_ = GetTransform()->LossyScale();
    body_->shape->setLocalScaling(ToBt(appliedScale_));

    // Starts with mass 0 and the identity pose; the calls below supply the real values. The pose
    // comes first because ApplyMotionType uses its rotation for the world-space inertia. Motion
    // type and gravity must precede addRigidBody, which picks the collision group from the flags
    // and gives world gravity to dynamic bodies not flagged against it.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, &body_->motion, body_->shape.get());
    body_->body = std::make_unique<btRigidBody>(info);
    body_->body->setUserPointer(this);
    PlaceAtObject();
    ApplyMotionType();
    ApplyGravity();
    world_->Dynamics().addRigidBody(body_->body.get());
    world_->Add(this);
}

void RigidBody::DestroyBody() {
    if (!body_) return;
    if (world_) {
        world_->Dynamics().removeRigidBody(body_->body.get());
        world_->Remove(this);
    }
    body_.reset();
    world_ = nullptr;
}

// Leaves out world_->Remove, unlike DestroyBody. With body_ and world_ cleared, a later OnDisable
// or destructor has nothing left to do.
void RigidBody::Detach() {
    if (body_) world_->Dynamics().removeRigidBody(body_->body.get());
    body_.reset();
    world_ = nullptr;
}

// --- settings -------------------------------------------------------------------------------------

void RigidBody::SetMass(float kilograms) {
    if (!(kilograms > 0.0f)) {
        Log::Error("rigid body mass must be above 0; make the body kinematic if it should not move");
        return;
    }
    mass_ = kilograms;
    // A kinematic or disabled body only stores the value, and ApplyMotionType picks it up later.
    // Gravity needs no second call: setMassProps works out its force again from the stored
    // acceleration.
    if (body_ && !isKinematic_) ApplyMotionType();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (!body_) return;
    // Bullet files kinematic and dynamic bodies in different collision groups: take it out and back.
    btRigidBody* b = body_->body.get();
    world_->Dynamics().removeRigidBody(b);
    PlaceAtObject();
    ApplyMotionType();
    ApplyGravity();
    // Bullet gives a moved kinematic body a velocity; without this, a body turned dynamic would
    // fly on with it.
    Stop();
    world_->Dynamics().addRigidBody(b);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) ApplyGravity();
}

void RigidBody::SetShape(CollisionShape shape) {
    shape_ = std::move(shape);
    if (body_) Rebuild();
}

// Swaps the shape while the body is out of the world, and keeps its velocity. The old shape lives
// in a local until the end, because the body points to it up to setCollisionShape. PlaceAtObject
// needs the new centre of mass, so that is set first.
void RigidBody::Rebuild() {
    btRigidBody* b = body_->body.get();
    world_->Dynamics().removeRigidBody(b);
    std::unique_ptr<btCollisionShape> old = std::move(body_->shape);
    body_->shape = MakeShape(shape_);
    centerOfMass_ = shape_.CenterOfMass();
    body_->shape->setLocalScaling(ToBt(appliedScale_));
    b->setCollisionShape(body_->shape.get());
    PlaceAtObject();
    ApplyMotionType();
    world_->Dynamics().addRigidBody(b);
}

void RigidBody::ApplyMotionType() {
    btRigidBody* b = body_->body.get();
    // setMassProps files a body of mass 0 as static and any other as not; the kinematic flag comes after.
    if (isKinematic_) {
        b->setMassProps(0.0f, btVector3(0, 0, 0));
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // The simulation would stop reading the pose of a sleeping kinematic body, so this one
        // never sleeps.
        b->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        body_->shape->calculateLocalInertia(mass_, inertia);
        b->setMassProps(mass_, inertia);
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Only the forced call can replace DISABLE_DEACTIVATION; activate then also resets the
        // sleep timer.
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    b->updateInertiaTensor();
}

void RigidBody::Stop() {
    body_->body->setLinearVelocity(btVector3(0, 0, 0));
    body_->body->setAngularVelocity(btVector3(0, 0, 0));
}

// The flag matters as well as the value, because addRigidBody would otherwise give the body world
// gravity again. A dynamic body is woken, or a sleeping one would not react to the change.
void RigidBody::ApplyGravity() {
    btRigidBody* b = body_->body.get();
    if (useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(world_->Dynamics().getGravity());
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    if (!isKinematic_) b->activate(true);
}

// --- motion ---------------------------------------------------------------------------------------

btRigidBody* RigidBody::DynamicBody() const {
    // The gate for the velocity, force and impulse calls below: on null they return zero or do
    // nothing.
    return body_ && !isKinematic_ ? body_->body.get() : nullptr;
}

glm::vec3 RigidBody::Velocity() const {
    btRigidBody* b = DynamicBody();
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(const glm::vec3& unitsPerSecond) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->setLinearVelocity(ToBt(unitsPerSecond));
    b->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    btRigidBody* b = DynamicBody();
    return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->setAngularVelocity(ToBt(radiansPerSecond));
    b->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->applyCentralForce(ToBt(force));
    b->activate(true);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    // Bullet wants the offset from the centre of mass, in world axes: with the centre at (0, 1,
    // 0), the point (1, 1, 0) becomes (1, 0, 0).
    b->applyForce(ToBt(force), ToBt(worldPoint) - b->getCenterOfMassPosition());
    b->activate(true);
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->applyCentralImpulse(ToBt(impulse));
    b->activate(true);
}

void RigidBody::AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->applyImpulse(ToBt(impulse), ToBt(worldPoint) - b->getCenterOfMassPosition());
    b->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->applyTorque(ToBt(torque));
    b->activate(true);
}

void RigidBody::AddTorqueImpulse(const glm::vec3& impulse) {
    btRigidBody* b = DynamicBody();
    if (!b) return;
    b->applyTorqueImpulse(ToBt(impulse));
    b->activate(true);
}

glm::vec3 RigidBody::WorldCenterOfMass() const {
    return BodyPoseFor(ObjectPose()).position;
}

// --- syncing with the transform -------------------------------------------------------------------

RigidBody::Pose RigidBody::ObjectPose() const {
    const Transform* t = GetTransform();
    return Pose{t->Position(), t->Rotation()};
}

// Rotates the scaled centre offset and adds it. With scale 2, centre (0, 0.5, 0) and a quarter
// turn about z, the offset (0, 1, 0) becomes (-1, 0, 0), so an object at (3, 0, 0) has its body at
// (2, 0, 0).
RigidBody::Pose RigidBody::BodyPoseFor(const Pose& object) const {
    return Pose{object.position + object.rotation * (appliedScale_ * centerOfMass_), object.rotation};
}

void RigidBody::BeforeStep() {
    if (!body_) return;
    btRigidBody* b = body_->body.get();
    glm::vec3 scale = GetTransform()->LossyScale();
    if (scale != appliedScale_) {
        appliedScale_ = scale;
        body_->shape->setLocalScaling(ToBt(scale));
        if (!isKinematic_) ApplyMotionType();
        world_->Dynamics().updateSingleAabb(b);
    }
    Pose object = ObjectPose();
    if (isKinematic_) {
        Pose pose = BodyPoseFor(object);
        body_->motion.pose = btTransform(ToBt(pose.rotation), ToBt(pose.position));  // read during the step
        return;
    }
    if (object.position == written_.position && object.rotation == written_.rotation) return;
    // Game code moved the object since the last step: the body jumps there and keeps its velocity.
    PlaceAtObject();
    b->activate(true);
}

void RigidBody::PlaceAtObject() {
    written_ = ObjectPose();
    Pose pose = BodyPoseFor(written_);
    btTransform placed(ToBt(pose.rotation), ToBt(pose.position));
    btRigidBody* b = body_->body.get();
    b->setWorldTransform(placed);
    // Bullet fills the motion state from the interpolation transform, so leaving the old one would
    // bring back the former pose.
    b->setInterpolationWorldTransform(placed);
    body_->motion.pose = placed;
}

void RigidBody::AfterStep() {
    if (!body_ || isKinematic_ || !body_->body->isActive()) return;
    const btTransform& pose = body_->body->getWorldTransform();
    glm::quat rotation = ToGlm(pose.getRotation());
    glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * (appliedScale_ * centerOfMass_);
    Transform* t = GetTransform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    // Read back from the transform, so that rounding on the way through it does not look like a
    // game move to the exact comparison in BeforeStep.
    written_ = ObjectPose();
}

}  // namespace Engine
