// Particle bursts and trails are simulated on the CPU with game time: counts, lifetimes, loops,
// stopping children, and trail points follow the object and expire.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Drives particle systems and trails through the fixture's Step and Advance, then compares
// particle counts, point counts and world bounds with hand-worked values. MakeBurst supplies the
// common setup, a system that waits for Play, and tests override its fields before calling it. The
// play-on-awake test builds its own system because it needs the default start behaviour.
class EffectsTest : public EngineFixture {
protected:
    ParticleSystem* MakeBurst(const char* name, Transform* parent = nullptr) {
        auto* system = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
        // With this off, stepping the world cannot start the system, so each test picks time zero
        // by calling Play.
        system->playOnAwake = false;
        system->burstCount = 20;
        // Equal ends of the range give every particle the same lifetime, which makes the counts
        // exact.
        system->startLifetime = {0.5f, 0.5f};
        system->duration = 1.0f;
        return system;
    }
};

}  // namespace

TEST_F(EffectsTest, BurstEmitsOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* burst = MakeBurst("dust");
    burst->Play();
    // Play emits the burst at once; no frame has run yet.
    EXPECT_EQ(burst->ParticleCount(), 20);
    Advance(0.4f);
    EXPECT_EQ(burst->ParticleCount(), 20);
    // Now at 0.6 s: past the 0.5 s lifetime but short of the 1 s duration, so the system is empty
    // yet still playing.
    Advance(0.2f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_TRUE(burst->IsPlaying());  // the cycle lasts a second
    Advance(0.5f);
    EXPECT_FALSE(burst->IsAlive());
}

TEST_F(EffectsTest, LoopingSystemBurstsEveryCycleAndRateAddsBetween) {
    ParticleSystem* fire = MakeBurst("fire");
    fire->looping = true;
    fire->burstCount = 5;
    fire->rateOverTime = 10;
    // Lifetimes longer than the 2.5 s run mean nothing dies, so the count equals everything
    // emitted.
    fire->startLifetime = {10, 10};
    fire->Play();
    Advance(2.5f);  // bursts at 0, 1, 2 s; 10 per second for 2.5 s
    // 15 from bursts plus 25 from the rate makes 40; the tolerance allows for a particle due right
    // at the last frame.
    EXPECT_NEAR(fire->ParticleCount(), 3 * 5 + 25, 1);
    EXPECT_TRUE(fire->IsPlaying());
}

TEST_F(EffectsTest, StopReachesChildrenAndClearRemovesParticles) {
    ParticleSystem* parent = MakeBurst("explode");
    ParticleSystem* child = MakeBurst("sparks", parent->GetTransform());
    parent->looping = child->looping = true;
    parent->Play();
    // Only the parent was played, so the child must have been started through it.
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 20);  // stopping only ends emission
    // Clearing works even though the system was already stopped by the call above.
    parent->Stop(WithChildren::Yes, StopMode::StopEmittingAndClear);
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(EffectsTest, PlayOnAwakeUsesFieldsSetAfterAddingAndReplaysOnActivation) {
    auto* system = SceneObject::Create("puff")->AddComponent<ParticleSystem>();
    system->burstCount = 7;
    system->startLifetime = {5, 5};
    Step();
    EXPECT_EQ(system->ParticleCount(), 7);
    // Deactivating drops the live particles, so the count after reactivation is 7 and not 14.
    system->GetSceneObject()->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(system->ParticleCount(), 7);
}

TEST_F(EffectsTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* burst = MakeBurst("trail-dust");
    // Without speed, only following the emitter could carry the particles towards x = 10.
    burst->startSpeed = {0, 0};
    burst->Play();
    burst->GetTransform()->SetLocalPosition({10, 0, 0});
    EXPECT_LT(burst->WorldBounds().Max().x, 1.0f);
}

TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* trail = SceneObject::Create("ball")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // Each move of 0.2 exceeds the minimum distance of 0.1, so every step leaves one point,
        // from y = 0 down to -1.8. The ten steps must fit within the 0.5 s trail time, or the
        // first points would already be gone.
        trail->GetTransform()->SetLocalPosition({0, -0.2f * i, 0});
        Step();
    }
    EXPECT_EQ(trail->PointCount(), 10);
    // Nine gaps of 0.2 make 1.8, and half the width sticks out at each end.
    EXPECT_NEAR(trail->WorldBounds().Size().y, 1.8f + trail->startWidth, 1e-4f);
    Step();  // standing still adds nothing
    EXPECT_EQ(trail->PointCount(), 10);
    Advance(0.6f);
    EXPECT_EQ(trail->PointCount(), 1);  // only the point where it rests
    trail->GetSceneObject()->SetActive(false);
    // Moved while hidden: had the old point survived, the trail would stretch from y = -1.8 to 50.
    trail->GetTransform()->SetLocalPosition({0, 50, 0});
    trail->GetSceneObject()->SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0);  // no streak from where it was hidden
}
