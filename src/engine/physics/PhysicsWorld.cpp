#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <map>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
namespace {
// Contact points closer than this (world units) count as touching; Bullet keeps points a little
// apart in its manifolds before they break.
constexpr float kTouchDistance = 0.01f;

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Bullet fills pools of 4096 contact manifolds and collision algorithms up front (megabytes). A game
// scene touches a few dozen pairs at once; beyond the pools Bullet simply allocates.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

// Kept from one step to the next, hence Refs: a body destroyed in the meantime can be noticed
// before it is used.
struct PhysicsWorld::Contact {
    Ref<RigidBody> a, b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from b towards a
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Pairs of bodies (by instance id, lower first) touching after the last step.
    std::map<std::pair<uint64_t, uint64_t>, Contact> touching;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {}

PhysicsWorld::~PhysicsWorld() {
    std::vector<RigidBody*> remaining;
    // The list is emptied first, so a Detach that comes back to Remove cannot alter the vector
    // being walked. The Bullet world still exists at this point, as members are destroyed after
    // this body.
    remaining.swap(bodies_);
    for (RigidBody* body : remaining) body->Detach();
}

void PhysicsWorld::Install(World& world) {
    if (!world.Get<PhysicsWorld>()) world.Add<PhysicsWorld>(SystemPhase::Physics, world);
}

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    Install(*world);
    return world->Get<PhysicsWorld>();
}

void PhysicsWorld::Run() {
    Step(Time::FixedDeltaTime());
}

glm::vec3 PhysicsWorld::Gravity() const {
    return gravity_;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    if (!impl_) return;
    impl_->dynamics.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
    for (RigidBody* body : bodies_) body->ApplyGravity();
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() {
    // Bullet's world costs a few megabytes, so it is made for the first body, not with the system.
    if (!impl_) {
        impl_ = std::make_unique<Impl>();
        impl_->dynamics.setGravity(btVector3(gravity_.x, gravity_.y, gravity_.z));
    }
    return impl_->dynamics;
}

void PhysicsWorld::Add(RigidBody* body) {
    bodies_.push_back(body);
}

void PhysicsWorld::Remove(RigidBody* body) {
    std::erase(bodies_, body);
    if (!impl_) return;
    std::erase_if(impl_->touching, [id = body->InstanceId()](const auto& entry) {
        return entry.first.first == id || entry.first.second == id;
    });
}

void PhysicsWorld::Step(float seconds) {
    if (!impl_) return;  // no body has ever been enabled: nothing to simulate
    // Bodies may be enabled or disabled by the listeners called below, never during these loops.
    for (RigidBody* body : bodies_) body->BeforeStep();
    impl_->dynamics.stepSimulation(seconds, 0);  // no sub-steps: exactly one step of `seconds`
    for (RigidBody* body : bodies_) body->AfterStep();
    ReportContacts();
}

namespace {
// Tells one side of a pair; `normal` must already point towards `self`. Both bodies are checked on
// each call because a listener called earlier may have destroyed or disabled either one.
void Deliver(const Ref<RigidBody>& self, const Ref<RigidBody>& other, glm::vec3 point, glm::vec3 normal,
             bool entered) {
    if (!self || !other || !self->IsSimulated() || !other->IsSimulated()) return;
    Collision collision;
    collision.other = other->GetSceneObject();
    collision.otherBody = other;
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = self->Velocity() - other->Velocity();
    for (CollisionListener* listener : self->GetSceneObject()->GetComponents<CollisionListener>()) {
        // CollisionListener is not itself a component, so the enabled state is reached by a
        // cross-cast; a listener that is no component is called regardless.
        auto* component = dynamic_cast<Component*>(listener);
        if (component && !component->IsActiveAndEnabled()) continue;
        if (entered)
            listener->OnCollisionEnter(collision);
        else
            listener->OnCollisionExit(collision);
    }
}
}  // namespace

void PhysicsWorld::ReportContacts() {
    std::map<std::pair<uint64_t, uint64_t>, Contact> now;
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<RigidBody*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<RigidBody*>(manifold->getBody1()->getUserPointer());
        if (!a || !b) continue;
        const btManifoldPoint* deepest = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Distances are negative when bodies overlap, so the smallest is the deepest: of 0.02,
            // 0.004 and -0.001 the first is too far, the second is taken and the third replaces
            // it.
            if (point.getDistance() <= kTouchDistance &&
                (!deepest || point.getDistance() < deepest->getDistance()))
                deepest = &point;
        }
        // Bullet also keeps manifolds for pairs that are merely near each other; those do not
        // count as touching.
        if (!deepest) continue;
        Contact contact{a, b, ToGlm(deepest->getPositionWorldOnB()), ToGlm(deepest->m_normalWorldOnB)};
        // Ordering by id gives a pair the same key whichever way Bullet lists it: ids 7 and 3
        // become (3, 7), with the normal negated so that it still points from b to a.
        if (a->InstanceId() > b->InstanceId()) {
            std::swap(contact.a, contact.b);
            contact.normal = -contact.normal;
        }
        // If a pair has several manifolds, emplace keeps the contact found first, so the pair is
        // reported once.
        now.emplace(std::make_pair(contact.a.Get()->InstanceId(), contact.b.Get()->InstanceId()), contact);
    }

    std::vector<Contact> entered, exited;
    for (const auto& [key, contact] : now)
        if (!impl_->touching.count(key)) entered.push_back(contact);
    // An ended pair has no current contact, so its exit carries the point and normal stored when
    // it last touched.
    for (const auto& [key, contact] : impl_->touching)
        if (!now.count(key)) exited.push_back(contact);
    // Stored before listeners run, so that a Remove made by one of them erases from the new set.
    impl_->touching = std::move(now);

    // Listeners may destroy objects or disable bodies; Refs notice, and the lists above are copies.
    for (const Contact& c : entered) {
        // Each body hears the pair from its own side, hence the negated normal in the second call.
        Deliver(c.a, c.b, c.point, c.normal, true);
        Deliver(c.b, c.a, c.point, -c.normal, true);
    }
    for (const Contact& c : exited) {
        Deliver(c.a, c.b, c.point, c.normal, false);
        Deliver(c.b, c.a, c.point, -c.normal, false);
    }
}

}  // namespace Engine
