/*
 * Runs the frame loop over components, systems and coroutine routines, and carries out deferred
 * destruction. Each frame advances the clocks, then does input, fixed steps, pending starts,
 * updates, routines, late updates and rendering, and cleans up at the end. That order lets
 * callbacks register, unregister, schedule and kill freely: loops go by index, a removed component
 * leaves a null slot, and a killed routine is just marked. The lists shrink in the cleanup steps,
 * when no loop over them is running.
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
// Counts up for each world built, so successive worlds in one process carry different serials.
uint64_t nextSerial = 1;
}  // namespace

World::World()
    : types_(std::make_unique<TypeRegistry>()),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    if (current) throw std::logic_error("a second engine World was created while one is running");
    current = this;
    serial_ = nextSerial++;
}

World::~World() {
    // Tear scenes down with their callbacks while the world still exists, then free routines.
    for (Scene* scene : {active_.get(), persistent_.get()})
        while (!scene->Roots().empty()) DestroyNow(scene->Roots().back().get());
    // A coroutine handle does not own its frame, so each one has to be destroyed by hand.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    // Cleared last, so callbacks run by the teardown above can still reach World::Current().
    current = nullptr;
}

World* World::Current() {
    return current;
}

// Hands the former scene to the caller, who now owns it; its objects are not torn down here.
std::unique_ptr<Scene> World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    std::swap(active_, scene);
    return scene;
}

int World::AddSystem(SystemPhase phase, std::string name, std::function<void()> run) {
    systems_.push_back({nextSystemId_, phase, std::move(name), std::move(run)});
    return nextSystemId_++;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(SystemPhase phase) {
    // Goes by index and rereads the size, since a system may add others and make the vector
    // reallocate.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) {
            auto run = systems_[i].run;  // a system may remove itself
            run();
        }
}

// Reaches awoken components even when they are disabled or inactive.
void World::BroadcastPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationPause(paused);
}

void World::Frame(float dt) {
    inFrame_ = true;
    clocks_.unscaledDeltaTime = dt;
    clocks_.deltaTime = dt * clocks_.timeScale;
    clocks_.unscaledTime += dt;
    clocks_.gameTime += clocks_.deltaTime;
    RunSystems(SystemPhase::Input);
    RunFixedSteps();
    StartPending();
    UpdateAll(false);
    ResumeRoutines(WaitKind::None, true);
    RunSystems(SystemPhase::PostUpdate);
    UpdateAll(true);
    RunSystems(SystemPhase::Render);
    ResumeRoutines(WaitKind::EndOfFrame, false);
    RunSystems(SystemPhase::EndFrame);
    // Destruction precedes the sweep and the compaction, so routines whose owner died in this
    // frame are freed and emptied component slots can be reclaimed at once.
    ProcessDestroyQueue();
    Scenes::ProcessPendingLoads();
    SweepRoutines();
    CompactComponents();
    // Raised at the very end, so a wait holding this frame's number cannot become ready before the
    // next frame.
    ++clocks_.frameCount;
    inFrame_ = false;
}

void World::RunFixedSteps() {
    // Unspent time carries over: with a 0.02 s step, 0.05 s of game time gives two steps and
    // leaves 0.01. At that step length the cap of eight handles 0.16 s per frame, and the
    // remainder waits for later frames.
    clocks_.fixedAccumulator += clocks_.deltaTime;
    // A bounded number of steps per frame keeps a long hitch from freezing the loop.
    for (int steps = 0; clocks_.fixedAccumulator >= clocks_.fixedDeltaTime && steps < 8; ++steps) {
        clocks_.fixedAccumulator -= clocks_.fixedDeltaTime;
        clocks_.fixedTime += clocks_.fixedDeltaTime;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = components_[i]; c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        RunSystems(SystemPhase::Physics);
        ResumeRoutines(WaitKind::PhysicsStep, false);
    }
}

void World::StartPending() {
    // The count is fixed up front, so components registered by a Start call get their own Start
    // next frame.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            // Set before the call, so Start is not entered again for this component, even after it
            // is disabled and enabled.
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

void World::Register(Component* c) {
    c->worldSlot_ = components_.size();
    components_.push_back(c);
}

// Empties the slot instead of erasing it, which keeps the indices of running loops and the slots
// of other components valid.
void World::Unregister(Component* c) {
    if (c->worldSlot_ < components_.size() && components_[c->worldSlot_] == c) {
        components_[c->worldSlot_] = nullptr;
        ++deadSlots_;
    }
    c->worldSlot_ = SIZE_MAX;
}

void World::CompactComponents() {
    // Compacts once 64 slots are dead or at least a quarter are: with 100 slots, 10 dead ones
    // stay, 25 trigger it.
    if (deadSlots_ < 64 && deadSlots_ * 4 < components_.size()) return;
    size_t out = 0;
    for (Component* c : components_)
        if (c) {
            // Survivors keep their order, and each must learn its new slot or a later Unregister
            // would miss it.
            c->worldSlot_ = out;
            components_[out++] = c;
        }
    components_.resize(out);
    deadSlots_ = 0;
}

// --- routines ----------------------------------------------------------------------------------

std::shared_ptr<RoutineState> World::Schedule(Routine::Handle handle, Component* owner) {
    auto entry = std::make_shared<Entry>();
    entry->handle = handle;
    entry->state = handle.promise().state;
    entry->state->owner = owner;
    entry->state->ownerName = owner ? owner->Name() : std::string();
    routines_.push_back(entry);
    if (owner) {
        // Drops finished routines from the owner's list whenever a new one starts, so the list
        // does not grow with every routine ever run.
        std::erase_if(owner->routines_, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || !s->running;
        });
        owner->routines_.push_back(entry->state);
    }
    // The routine runs until its first suspension right away.
    Resume(*entry);
    return entry->state;
}

void World::Kill(const std::shared_ptr<RoutineState>& state) {
    if (state) state->running = false;  // the frame is freed by the next sweep, never mid-resume
}

bool World::Ready(const WaitCondition& w) const {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::GameTime:
            // The frame test makes even a zero-length wait last until a later frame; the 1e-9
            // absorbs rounding in the summed clock.
            return clocks_.frameCount > w.frame && clocks_.gameTime + 1e-9 >= w.until;
        case WaitKind::RealTime:
            return clocks_.frameCount > w.frame && clocks_.unscaledTime + 1e-9 >= w.until;
        case WaitKind::NextFrame:
            return clocks_.frameCount > w.frame;
        case WaitKind::Until:
            // A wait without a predicate stays unready, so such a routine rests until it is killed
            // or its owner dies.
            return w.predicate && w.predicate();
        case WaitKind::PhysicsStep:
        // ResumeRoutines has already matched these kinds to their phase, so nothing more is
        // checked.
        case WaitKind::EndOfFrame:
            return true;
    }
    return false;
}

void World::Resume(Entry& entry) {
    if (!entry.state->running || !entry.handle || entry.handle.done()) return;
    // A routine may start another from its body, so the outer entry is saved and restored around
    // the nested resume.
    Entry* outer = resuming_;
    resuming_ = &entry;
    // Cleared first, so a suspension that sets no new condition counts as no wait, not as the old
    // one.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    resuming_ = outer;
    if (entry.handle.done()) entry.state->running = false;
}

void World::ResumeRoutines(WaitKind only, bool any) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Entry> e = routines_[i];  // routines started meanwhile wait for the next pass
        if (!e->state->running || !e->handle || e->handle.done()) continue;
        const WaitCondition& w = e->handle.promise().wait;
        // With any set, the kind passed in is ignored and only the two phase-bound waits are held
        // back for their own calls.
        bool phaseMatches =
            any ? (w.kind != WaitKind::PhysicsStep && w.kind != WaitKind::EndOfFrame) : w.kind == only;
        if (phaseMatches && Ready(w)) Resume(*e);
    }
}

void World::SweepRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<Entry>& e) {
        if (e->state->running && !e->state->owner) e->state->running = false;  // owner died
        if (e->state->running) return false;
        // Destroying a suspended frame runs the destructors of its locals; the rest of the body is
        // not executed.
        if (e->handle) e->handle.destroy();
        e->handle = {};
        return true;
    });
}

// Leaves out routines that are finished or killed but not yet swept.
int64_t World::RoutineCount() const {
    int64_t n = 0;
    for (auto& e : routines_)
        if (e->state->running) ++n;
    return n;
}

// --- destruction -------------------------------------------------------------------------------

void World::RequestDestroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyObjects_.push_back(object);
}

void World::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    // The component must be attached, as its object is used here. The object keeps a plain pointer
    // to its transform, which would dangle if the transform went alone.
    if (component == component->GetSceneObject()->GetTransform()) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    component->destroyRequested_ = true;
    destroyComponents_.push_back(component);
}

void World::ProcessDestroyQueue() {
    // Destruction callbacks may ask for more destruction; keep going until the queues are empty.
    for (int guard = 0; guard < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        // The queue is moved aside so requests made by callbacks land in a fresh one and are
        // handled in the next round. After 16 rounds what is left stays queued for the next frame.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        // A queued target may already have died with its object or parent; its reference then
        // yields null and is skipped.
        for (auto& ref : components)
            if (Component* c = ref.Get()) c->GetSceneObject()->DetachComponent(c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
    }
}

void World::DestroyNow(SceneObject* object) {
    SceneObject::Teardown(object);
}

}  // namespace Engine
