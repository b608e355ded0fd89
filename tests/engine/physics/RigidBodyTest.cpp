/*
 * Drives rigid bodies through a running world and checks where they end up after a known stretch
 * of simulated time. The fixture installs physics into the runtime's world, and small helpers
 * build a scene object with a body, or a kinematic floor. Tests then set velocities, impulses or
 * transforms, let frames run with Advance or Step, and compare the transform with the closed-form
 * motion, with tolerances for the stepwise integration. Contacts are observed through a component
 * that records the names of the objects it meets. Transform and body are two views of one
 * position, so several tests move one and read the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// Being both a component and a collision listener, it hears the contacts of the object it is added
// to. Names are kept in order of arrival, so comparing the whole list also catches a contact
// reported twice.
class Recorder : public Component, public CollisionListener {
public:
    std::vector<std::string> entered, exited;
    // Holds the normal of the latest enter only; a later contact overwrites it.
    glm::vec3 normal{0.0f};
    void OnCollisionEnter(const Collision& c) override {
        entered.push_back(c.other ? c.other->Name() : "?");
        normal = c.normal;
    }
    void OnCollisionExit(const Collision& c) override { exited.push_back(c.other ? c.other->Name() : "?"); }
};

class RigidBodyTest : public EngineFixture {
protected:
    // The base fixture goes first because physics is installed into its runtime's world.
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::Install(runtime->GetWorld());
    }
    // The position is set before the body is added, so the body starts there, while the shape
    // replaces the default one afterwards. Nothing is stepped in between.
    static RigidBody* Body(const std::string& name, glm::vec3 position, CollisionShape shape = {}) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* body = object->AddComponent<RigidBody>();
        body->SetShape(std::move(shape));
        return body;
    }
    // The box is given by full edge lengths: a height of 1 around y = 0 puts the top at 0.5, so a
    // unit cube rests with its centre at y = 1. Being kinematic, the floor neither falls nor gives
    // way.
    static RigidBody* Floor() {
        RigidBody* floor = Body("floor", {0, 0, 0}, CollisionShape::Box({20, 1, 20}));
        floor->SetKinematic(true);
        return floor;
    }
    static glm::vec3 Position(const RigidBody* body) { return body->GetTransform()->Position(); }
};
}  // namespace

TEST_F(RigidBodyTest, ImpulsesAndGravityMoveDynamicBodies) {
    RigidBody* pushed = Body("pushed", {0, 0, 0});
    pushed->SetUseGravity(false);
    pushed->AddImpulse({2, 0, 0});  // 1 kg: 2 units per second at once
    EXPECT_NEAR(pushed->Velocity().x, 2.0f, 1e-5f);

    RigidBody* spun = Body("spun", {0, 10, 0});
    spun->SetUseGravity(false);
    // The point is in world space: the body sits at y = 10, so the push acts half a unit along x
    // from its centre.
    spun->AddImpulseAtPosition({0, 0, 1}, {0.5f, 10, 0});  // off centre: it also turns

    RigidBody* falling = Body("falling", {0, 20, 0});
    Advance(1.0f);
    EXPECT_NEAR(Position(pushed).x, 2.0f, 0.05f);
    EXPECT_NEAR(Position(pushed).y, 0.0f, 1e-5f);
    EXPECT_GT(glm::length(spun->AngularVelocity()), 0.5f);
    // One second of free fall covers 0.5 * 9.81 = 4.905 units, so about 15.1 is left of 20.
    EXPECT_NEAR(Position(falling).y, 20.0f - 0.5f * 9.81f, 0.2f);
}

TEST_F(RigidBodyTest, GravitySetBeforeTheFirstBodyAppliesToIt) {
    // The simulation is only made for the first body; what was set before must carry over.
    Physics::SetGravity({0, -2, 0});
    Advance(0.5f);  // stepping with no body at all is harmless
    RigidBody* falling = Body("falling", {0, 10, 0});
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -2, 0));
    Advance(1.0f);
    // With the default gravity it would be near 5.1 instead of 9, far outside the tolerance.
    EXPECT_NEAR(Position(falling).y, 10.0f - 0.5f * 2.0f, 0.1f);
}

TEST_F(RigidBodyTest, KinematicBodiesStayPutUntilSwitchedBackToDynamic) {
    RigidBody* body = Body("piece", {1, 5, 0});
    body->SetKinematic(true);
    body->AddImpulse({0, 50, 0});  // ignored while kinematic
    Advance(1.0f);
    EXPECT_EQ(Position(body), glm::vec3(1, 5, 0));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));

    body->GetTransform()->SetPosition({2, 6, 0});  // game code moves it; the body follows
    Advance(0.1f);
    EXPECT_EQ(Position(body), glm::vec3(2, 6, 0));

    // The body must wake up and fall from the place its transform was given: half a second drops
    // it about 1.23 units, to roughly 4.77, below the limit of 5.1.
    body->SetKinematic(false);
    Advance(0.5f);
    EXPECT_LT(Position(body).y, 6.0f - 0.9f);
    EXPECT_NEAR(Position(body).x, 2.0f, 1e-4f);
}

TEST_F(RigidBodyTest, AKinematicBodyMovedByItsTransformPushesDynamicOnes) {
    RigidBody* pusher = Body("pusher", {0, 0, 0});
    pusher->SetKinematic(true);
    RigidBody* box = Body("box", {2, 0, 0});
    box->SetUseGravity(false);
    for (int frame = 0; frame < 60; ++frame) {
        // Moves 0.05 units a frame in a row of small steps. A single jump to the end would place
        // the pusher inside or past the box instead of shoving it along.
        pusher->GetTransform()->SetPosition({frame * 0.05f, 0, 0});
        Step(1);
    }
    EXPECT_GT(Position(box).x, 3.0f);
    // The last frame is number 59, so the pusher ends at 59 * 0.05 = 2.95, unmoved by the box it
    // pushed.
    EXPECT_NEAR(Position(pusher).x, 2.95f, 1e-5f);
}

TEST_F(RigidBodyTest, DynamicBodiesFollowTransformsMovedByGameCode) {
    RigidBody* body = Body("ball", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Advance(0.5f);
    body->GetTransform()->SetPosition({10, 3, 0});
    Advance(0.5f);
    EXPECT_NEAR(Position(body).x, 10.5f, 0.05f);  // moved there, kept its velocity
    EXPECT_NEAR(Position(body).y, 3.0f, 1e-4f);
}

TEST_F(RigidBodyTest, AFallingBoxLandsOnTheFloorAndBothHearOfIt) {
    RigidBody* floor = Floor();
    auto* floorEars = floor->GetSceneObject()->AddComponent<Recorder>();
    RigidBody* box = Body("box", {0, 3, 0});
    auto* boxEars = box->GetSceneObject()->AddComponent<Recorder>();
    // In 0.2 seconds the box falls only about 0.2 of the 2 units down to contact, so nothing may
    // be reported yet.
    Advance(0.2f);
    EXPECT_TRUE(boxEars->entered.empty());

    Advance(2.0f);
    // Exactly one entry each: resting on the floor for the remaining time must not count as
    // entering again.
    EXPECT_EQ(boxEars->entered, std::vector<std::string>{"floor"});
    EXPECT_EQ(floorEars->entered, std::vector<std::string>{"box"});
    EXPECT_GT(boxEars->normal.y, 0.9f);  // from the floor up towards the box
    EXPECT_NEAR(Position(box).y, 1.0f, 0.05f);
    EXPECT_EQ(Position(floor), glm::vec3(0.0f));

    // After 0.3 seconds this lifts a 1 kg box about 8 * 0.3 - 0.44 = 1.96 units, clear of the
    // floor.
    box->AddImpulse({0, 8, 0});
    Advance(0.3f);
    EXPECT_EQ(boxEars->exited, std::vector<std::string>{"floor"});
}

TEST_F(RigidBodyTest, ConvexHullsTurnAboutTheirCentreOfMass) {
    Floor();
    // A unit cube of points three units beside the object's origin, as a platform piece's mesh is.
    std::vector<glm::vec3> corners;
    for (float x : {2.5f, 3.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
    RigidBody* piece = Body("piece", {0, 3, 0}, CollisionShape::ConvexHull(corners));
    EXPECT_NEAR(piece->WorldCenterOfMass().x, 3.0f, 1e-5f);
    piece->SetUseGravity(false);
    piece->SetAngularVelocity({0, 3.14159f, 0});  // half a turn about its own centre
    // The origin starts three units left of the centre at x = 3, so half a turn carries it to x =
    // 6 while the centre stays.
    Advance(1.0f);
    EXPECT_NEAR(piece->WorldCenterOfMass().x, 3.0f, 0.02f);
    EXPECT_NEAR(Position(piece).x, 6.0f, 0.1f);  // the origin swung round to the other side

    piece->SetAngularVelocity({0, 0, 0});
    piece->SetUseGravity(true);
    Advance(2.0f);
    EXPECT_NEAR(piece->WorldCenterOfMass().y, 1.0f, 0.05f);  // resting on the floor
}

TEST_F(RigidBodyTest, DisabledAndDestroyedBodiesLeaveTheSimulation) {
    RigidBody* body = Body("shard", {0, 0, 0});
    // Fetched after the first body, since that is what makes the simulation.
    auto* simulation = PhysicsWorld::Current();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->BodyCount(), 1);
    body->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(body->IsSimulated());
    Advance(0.5f);
    EXPECT_EQ(Position(body), glm::vec3(0.0f));  // no gravity while out
    body->GetSceneObject()->SetActive(true);
    EXPECT_EQ(simulation->BodyCount(), 1);
    SceneObject::Destroy(body->GetSceneObject());
    // The count is read after one more frame, once the destruction has taken effect.
    Step(1);
    EXPECT_EQ(simulation->BodyCount(), 0);
}
