/*
 * Emits, moves, expires and draws camera-facing particles. Play starts a cycle and Update advances
 * it through Simulate, which ages the living particles before Emit adds new ones from EmitOne.
 * Submit then turns the pool into triangles for one camera without changing it, so several cameras
 * can draw the same state. Positions are stored in world or emitter space according to the space
 * setting, and WorldPosition hides that difference from drawing and bounds.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;

// Each system gets its own reproducible seed, so runs with the same scene look the same.
uint32_t NextSeed() {
    // Returns the value after the step, so a registry starting at 12345 hands out 20264 first.
    // Seeds go out in the order systems first play or emit, so changing that order changes how
    // each one looks.
    return RenderRegistry::Current().nextParticleSeed += 7919;
}

// Built on first use and then shared by the systems that have no texture of their own.
const std::shared_ptr<Texture>& SoftDot() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        std::vector<uint8_t> pixels(kSize * kSize * 4, 255);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                // Distance runs from 0 at the centre to 1 at the edge and is clamped beyond it, so
                // the corners are fully transparent. Squaring softens the rim: halfway out, alpha
                // is 255 x 0.25, rounded to 64.
                const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                pixels[(y * kSize + x) * 4 + 3] = uint8_t(std::lround(255 * fade * fade));
            }
        return Texture::FromPixels(kSize, kSize, std::move(pixels), "particle");
    }();
    return dot;
}

}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("duration", &ParticleSystem::duration);
    r.Field("looping", &ParticleSystem::looping);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("startDelay", &ParticleSystem::startDelay);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startSpeed", &ParticleSystem::startSpeed);
    r.Field("startSize", &ParticleSystem::startSize);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Field("endColor", &ParticleSystem::endColor);
    r.Field("endSizeScale", &ParticleSystem::endSizeScale);
    r.Field("gravity", &ParticleSystem::gravity);
    r.Field("rateOverTime", &ParticleSystem::rateOverTime);
    r.Field("burstCount", &ParticleSystem::burstCount);
    r.Field("shape", &ParticleSystem::shape);
    r.Field("shapeRadius", &ParticleSystem::shapeRadius);
    r.Field("coneAngle", &ParticleSystem::coneAngle);
    r.Field("space", &ParticleSystem::space);
    r.Field("maxParticles", &ParticleSystem::maxParticles);
    r.Field("texture", &ParticleSystem::texture);
    r.Field("blend", &ParticleSystem::blend);
    r.Field("sortingOrder", &ParticleSystem::sortingOrder);
}

// Plays every other particle system on `object` and below it (active objects only), walking the
// hierarchy in place: effects are started during play, where no list may be made.
void ParticleSystem::PlayOthersIn(const SceneObject& object) {
    // An inactive object ends the walk here, so nothing below it is played either.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        auto* system = dynamic_cast<ParticleSystem*>(component.get());
        // The walk itself reaches the descendants; passing Yes would make each system start its
        // own subtree again.
        if (system && system != this && !system->IsDestroyRequested()) system->Play(WithChildren::No);
    }
    for (const Transform* child : object.GetTransform()->Children()) PlayOthersIn(*child->GetSceneObject());
}

void ParticleSystem::Play(WithChildren children) {
    if (children == WithChildren::Yes) PlayOthersIn(*GetSceneObject());
    // Seeded once only, so a replay continues the random sequence instead of repeating the
    // previous burst.
    if (!seeded_) random_.seed(NextSeed()), seeded_ = true;
    playing_ = true;
    delayLeft_ = std::max(0.0f, startDelay);
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // With a delay the opening burst is left to Simulate, which emits it when the delay runs out.
    if (delayLeft_ <= 0.0f) Emit(burstCount);
}

void ParticleSystem::Stop(WithChildren children, StopMode mode) {
    if (children == WithChildren::Yes) {
        for (auto* system : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (system != this) system->Stop(WithChildren::No, mode);
    }
    playing_ = false;
    if (mode == StopMode::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing_ = false;
    autoPlayPending_ = false;
    Clear();
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        // A system already started by an explicit Play is left alone, so its burst is not emitted
        // twice. Children are not included because each system handles its own playOnAwake.
        if (playOnAwake && !playing_) Play(WithChildren::No);
        return;  // the burst shows this frame at the emitter
    }
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move below already uses this step's fall.
        p.velocity.y -= gravity * kGravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before anything is emitted, which frees their places under maxParticles
    // in the same step. This also runs while stopped, so particles in flight finish their lives.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // With 0.02 s of delay left and a 0.05 s step, delayLeft_ becomes -0.03 and 0.03 s goes to
        // the cycle.
        dt = -delayLeft_;  // the part of the frame after the delay counts towards the cycle
        Emit(burstCount);
    }
    // The floor keeps a looping system with zero duration from spinning forever below, as each
    // pass must use up some time.
    const float length = std::max(duration, 1e-3f);
    float remaining = dt;
    // One step may cross several cycle ends. At 0.9 s of a 1 s loop, a 0.25 s step spends 0.1 s
    // finishing the cycle, emits the next burst and spends 0.15 s in the new cycle.
    while (playing_ && remaining > 0.0f) {
        const float step = std::min(remaining, length - cycleTime_);
        emitDebt_ += rateOverTime * step;
        // Only whole particles are emitted and the fraction is carried over: at 30 per second and
        // 0.016 s steps the debt goes 0.48, 0.96, 1.44, so the third step emits one and keeps
        // 0.44.
        const int owed = int(emitDebt_);
        emitDebt_ -= owed;
        Emit(owed);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ < length) break;
        if (!looping) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0.0f;
        Emit(burstCount);
    }
}

float ParticleSystem::Draw(glm::vec2 range) {
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    return range.x + (range.y - range.x) * uniform(random_);
}

// Particles beyond maxParticles are dropped, not owed: with 495 alive and a limit of 500, a burst
// of 10 adds 5.
void ParticleSystem::Emit(int count) {
    if (!seeded_) random_.seed(NextSeed()), seeded_ = true;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) EmitOne();
}

// Each Draw advances the generator, so adding, removing or reordering draws changes every later
// particle of a seeded run.
void ParticleSystem::EmitOne() {
    // A uniform direction on the sphere, folded into the shape's opening.
    const float z = Draw({-1.0f, 1.0f}), angle = Draw({0.0f, 6.2831853f});
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 dir(ring * std::cos(angle), z, ring * std::sin(angle));
    if (shape == EmitterShape::Hemisphere) dir.y = std::abs(dir.y);
    if (shape == EmitterShape::Cone) {
        // Drawing the height evenly between cos(coneAngle) and 1 spreads directions evenly over
        // the cap; 25 degrees gives heights from about 0.906 to 1.
        const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        const float y = Draw({cosMax, 1.0f}), r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        dir = glm::vec3(r * std::cos(angle), y, r * std::sin(angle));
    }
    Particle p;
    // The start offset lies along the flight direction, so particles move straight out from the
    // origin when speed is positive.
    p.position = dir * shapeRadius * Draw({0.0f, 1.0f});
    p.velocity = dir * Draw(startSpeed);
    p.age = 0.0f;
    // The minimum keeps the division by lifetime in Submit valid.
    p.lifetime = std::max(1e-3f, Draw(startLifetime));
    p.size = Draw(startSize);
    // World particles are placed once, at birth, and do not follow the emitter afterwards.
    // Velocity is only rotated, so its speed is unchanged.
    if (space == SimulationSpace::World) {
        const Transform* t = GetTransform();
        p.position = t->TransformPoint(p.position);
        p.velocity = t->Rotation() * p.velocity;
    }
    particles_.push_back(p);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return space == SimulationSpace::World ? p.position : GetTransform()->TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return {GetTransform()->Position(), glm::vec3(0.0f)};
    Bounds b{WorldPosition(particles_[0]), glm::vec3(0.0f)};
    for (const auto& p : particles_) {
        // Uses the larger of the birth and final sizes, so the box does not depend on age.
        const float half = p.size * std::max(1.0f, endSizeScale) * 0.5f;
        b.Encapsulate(Bounds{WorldPosition(p), glm::vec3(half)});
    }
    return b;
}

void ParticleSystem::Submit(CameraPass& pass) const {
    if (particles_.empty()) return;
    // AddGeometry claims everything from here to the end of the pool, so nothing else may append
    // vertices before that call.
    const size_t first = pass.vertices.size();
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // A size of 0.2 with endSizeScale 3 is 0.4 across at half its life, so half is 0.2.
        const float half = p.size * (1.0f + (endSizeScale - 1.0f) * t) * 0.5f;
        const Color color = Color::Lerp(startColor, endColor, t);
        const glm::vec3 c = WorldPosition(p), r = pass.right * half, u = pass.up * half;
        const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        for (int i : {0, 1, 2, 0, 2, 3}) pass.vertices.push_back({corners[i], uvs[i], color});
    }
    // The whole system is one draw sorted by the emitter's position; its particles stay in pool
    // order.
    pass.AddGeometry(first, texture ? texture : SoftDot(), blend, GetTransform()->Position(), sortingOrder);
}

}  // namespace Engine
