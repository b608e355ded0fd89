#pragma once
// ParticleSystem: simple bursts of camera-facing particles (dust puffs, explosions, fire, sparkles).
// A cycle lasts `duration` seconds of game time: it emits `burstCount` particles when it begins and
// `rateOverTime` per second while it runs; a looping system starts the next cycle at once. Each
// particle flies from the emitter shape with a random speed, falls with `gravity`, and over its
// lifetime blends from startColor to endColor and from startSize to startSize x endSizeScale.
// Particles are simulated on the CPU in Update, so counts and bounds are the same in headless runs.
//
// Units: seconds, world units, world units per second; gravity is a multiple of 9.81 downwards.
// Ranges are (min, max) pairs drawn uniformly per particle from the system's own generator (the
// game's random sequence is not disturbed by effects).
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

class Reflector;

enum class EmitterShape { Sphere, Hemisphere, Cone };  // Hemisphere and Cone open towards local +y
enum class SimulationSpace { World, Local };
// Whether Play/Stop also act on the particle systems of the object's descendants.
enum class WithChildren { Yes, No };
enum class StopMode { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{2.0f, 4.0f};
    glm::vec2 startSize{0.1f, 0.2f};
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float endSizeScale = 1.0f;
    float gravity = 0.0f;
    float rateOverTime = 0.0f;
    int burstCount = 10;
    EmitterShape shape = EmitterShape::Sphere;
    float shapeRadius = 0.0f;  // particles start within this distance of the origin
    float coneAngle = 25.0f;   // degrees from +y, for Cone
    SimulationSpace space = SimulationSpace::World;
    int maxParticles = 500;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    BlendMode blend = BlendMode::Alpha;

    static void Reflect(Reflector& r);

    // Starts a new cycle (after startDelay); particles already flying keep flying.
    void Play(WithChildren children = WithChildren::Yes);
    void Stop(WithChildren children = WithChildren::Yes, StopMode mode = StopMode::StopEmitting);
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Emitting, or waiting for its start delay.
    bool IsPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }

    // With playOnAwake, each activation plays a new cycle from the next Update (so fields set right
    // after AddComponent are used); deactivation clears the particles.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds WorldBounds() const override;
    void Submit(CameraPass& pass) const override;

private:
    void PlayOthersIn(const SceneObject& object);
    struct Particle {
        glm::vec3 position;  // world or local, per `space`
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    void Simulate(float dt);
    void EmitOne();
    float Draw(glm::vec2 range);
    glm::vec3 WorldPosition(const Particle& p) const;

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool playing_ = false;
    bool seeded_ = false;
    bool autoPlayPending_ = false;
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by rateOverTime
};

}  // namespace Engine
