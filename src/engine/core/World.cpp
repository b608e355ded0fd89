/*
 * Runs the frame loop: Frame advances the clocks, then calls systems, components and routines in a
 * set order, leaving destruction, scene loads and compaction to the end, when its own loops over
 * the components are over. Components sit in a flat array where unregistering leaves a null hole
 * instead of shifting entries, so callbacks may add or drop components while a loop walks it by
 * index. Systems are owned by systems_ in adding order; byType_ points at the same objects for
 * lookup. The destructor clears the global pointer only after scenes, routines and systems are
 * gone, so teardown callbacks can still reach the world.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {
World* current = nullptr;
}  // namespace

World::World()
    : types_(std::make_unique<TypeRegistry>()),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // A throw here skips the destructor, so `current` keeps pointing at the world that is already
    // running.
    if (current) throw std::logic_error("a second engine World was created while one is running");
    current = this;
}

World::~World() {
    // Scenes go first, with their callbacks, while every system they may call still exists; then the
    // routines (all ended with their owners), then the systems in reverse order of adding.
    Scenes::UnloadAll();
    routines_.Clear();
    DestroySystems();
    current = nullptr;
}

World* World::Current() {
    return current;
}

World& World::Running() {
    if (!current) throw std::logic_error("the engine is not running (create an Engine::Runtime first)");
    return *current;
}

// The old scene is handed back, so the caller decides when it is destroyed.
std::unique_ptr<Scene> World::ReplaceActiveScene(std::unique_ptr<Scene> scene, WorldKey) {
    std::swap(active_, scene);
    return scene;
}

void World::InstallSystem(int type, std::optional<SystemPhase> phase, std::unique_ptr<WorldSystem> system) {
    if (size_t(type) >= byType_.size()) byType_.resize(size_t(type) + 1, nullptr);
    // Add has already refused duplicates, but the new system's constructor may itself have added
    // one of the same type.
    if (byType_[size_t(type)])
        throw std::logic_error("a world system of this type was added twice");  // made meanwhile
    byType_[size_t(type)] = system.get();
    systems_.push_back({type, phase, std::move(system)});
}

void World::RemoveSystem(int type) {
    if (size_t(type) >= byType_.size() || !byType_[size_t(type)]) return;
    // The lookup entry goes first: from here Get returns nullptr and a running phase skips the
    // system.
    byType_[size_t(type)] = nullptr;
    auto slot = std::find_if(systems_.begin(), systems_.end(),
                             [type](const SystemSlot& s) { return s.type == type; });
    // Taken out before the erase, so its destructor runs when both lists are already consistent
    // and may use them.
    std::unique_ptr<WorldSystem> system = std::move(slot->system);
    systems_.erase(slot);
    // A phase being run holds the system in its run list: it goes when the phase is over.
    if (runningPhases_ > 0) removedWhileRunning_.push_back(std::move(system));
}

void World::DestroySystems() {
    // A system's destructor may still look others up (or add one); each goes in turn from the back.
    while (!systems_.empty()) {
        std::unique_ptr<WorldSystem> last = std::move(systems_.back().system);
        byType_[size_t(systems_.back().type)] = nullptr;
        // The slot is gone before the destructor runs, so a system added by that destructor
        // becomes the new back and is destroyed on the next turn.
        systems_.pop_back();
        last.reset();
    }
    removedWhileRunning_.clear();
}

// runList_ works as a stack: a nested call appends its own pass after the outer one's entries and
// cuts the list back to `first` when done.
void World::RunSystems(SystemPhase phase) {
    // Systems may add or remove systems while running; the list of this pass is fixed first.
    const size_t first = runList_.size();
    for (const SystemSlot& slot : systems_)
        if (slot.phase == phase) runList_.push_back(slot.system.get());
    const size_t last = runList_.size();
    ++runningPhases_;
    for (size_t i = first; i < last; ++i) {
        WorldSystem* system = runList_[i];
        // Skips systems removed earlier in this pass. Their objects stay alive in
        // removedWhileRunning_, so a new system cannot reuse the address and be mistaken for one.
        if (std::find(byType_.begin(), byType_.end(), system) != byType_.end()) system->Run();
    }
    --runningPhases_;
    runList_.resize(first);
    if (runningPhases_ == 0) removedWhileRunning_.clear();
}

void World::BroadcastPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationPause(paused);
}

void World::Frame(float dt) {
    inFrame_ = true;
    clocks_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, deltaTime is 0.01; only the unscaled clock advances by the
    // full 0.02.
    clocks_.deltaTime = dt * clocks_.timeScale;
    clocks_.unscaledTime += dt;
    clocks_.gameTime += clocks_.deltaTime;
    RunSystems(SystemPhase::Input);
    RunFixedSteps();
    StartPending();
    UpdateAll(false);
    routines_.ResumeReady(WaitKind::None);
    RunSystems(SystemPhase::PostUpdate);
    UpdateAll(true);
    RunSystems(SystemPhase::Render);
    routines_.ResumeReady(WaitKind::EndOfFrame);
    RunSystems(SystemPhase::EndFrame);
    ProcessDestroyQueue();
    Scenes::ProcessPendingLoads();
    routines_.Sweep();
    CompactComponents();
    // Counted up before inFrame_ is cleared, so WaitStamp gives 7 both during frame 7 and after
    // it, when frameCount is 8.
    ++clocks_.frameCount;
    inFrame_ = false;
}

// Time left over carries into the next frame: a deltaTime of 0.05 with steps of 0.02 runs two
// steps and keeps 0.01. At the cap of 8 steps, the rest also stays in the accumulator.
void World::RunFixedSteps() {
    clocks_.fixedAccumulator += clocks_.deltaTime;
    // A bounded number of steps per frame keeps a long hitch from freezing the loop.
    for (int steps = 0; clocks_.fixedAccumulator >= clocks_.fixedDeltaTime && steps < 8; ++steps) {
        clocks_.fixedAccumulator -= clocks_.fixedDeltaTime;
        clocks_.fixedTime += clocks_.fixedDeltaTime;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = components_[i]; c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        RunSystems(SystemPhase::Physics);
        routines_.ResumeReady(WaitKind::PhysicsStep);
    }
}

// Components registered by a Start callback lie past `n` and start next frame; inactive ones are
// tried again each frame.
void World::StartPending() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            // Set before the call, so Start cannot be entered a second time for this component.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::UpdateAll(bool late) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::Register(Component* c, WorldKey) {
    c->worldSlot_ = components_.size();
    components_.push_back(c);
}

// Calling it twice is harmless: the slot is SIZE_MAX after the first call and fails the range
// check.
void World::Unregister(Component* c, WorldKey) {
    if (c->worldSlot_ < components_.size() && components_[c->worldSlot_] == c) {
        components_[c->worldSlot_] = nullptr;
        ++deadSlots_;
    }
    c->worldSlot_ = SIZE_MAX;
}

// Closes the holes, keeping the order, once there are 64 of them or they make up a quarter of the
// array: 40 holes in 1000 entries wait, 40 in 100 do not. It moves entries, so it must not run
// while a loop walks components_ by index.
void World::CompactComponents() {
    if (deadSlots_ < 64 && deadSlots_ * 4 < components_.size()) return;
    size_t out = 0;
    for (Component* c : components_)
        if (c) {
            c->worldSlot_ = out;
            components_[out++] = c;
        }
    components_.resize(out);
    deadSlots_ = 0;
}

// --- routines ----------------------------------------------------------------------------------

std::shared_ptr<RoutineState> World::Schedule(Routine::Handle handle, Component* owner, WorldKey) {
    handle.promise().state->ownerName = owner ? owner->Name() : std::string();
    if (owner) {
        // Drops finished routines first, so a component that keeps starting routines does not
        // gather dead entries.
        std::erase_if(owner->routines_, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || !s->running;
        });
        owner->routines_.push_back(handle.promise().state);
    }
    return routines_.Schedule(handle, owner);
}

// --- destruction -------------------------------------------------------------------------------

void World::RequestDestroy(SceneObject* object, WorldKey) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyObjects_.push_back(object);
}

void World::RequestDestroy(Component* component, WorldKey) {
    if (!component || component->destroyRequested_) return;
    if (component == component->GetSceneObject()->GetTransform()) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    component->destroyRequested_ = true;
    destroyComponents_.push_back(component);
}

// Runs at most 16 rounds; requests still queued then stay for the next call. Within a round,
// components go before objects.
void World::ProcessDestroyQueue() {
    // Destruction callbacks may ask for more destruction; keep going until the queues are empty.
    for (int guard = 0; guard < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        // The batch is moved to a local, so requests made by callbacks land in the member list
        // without disturbing this loop.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) c->GetSceneObject()->DetachComponent(c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) SceneObject::Teardown(o);
    }
}

}  // namespace Engine
