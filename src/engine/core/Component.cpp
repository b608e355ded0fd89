/*
 * Runs a component's lifecycle callbacks and ties its routines to it. The flags awoken_ and
 * enabledCalled_ record which callbacks have run, so repeated or nested transitions fall through
 * without a second call. Routines are handed to the current world's scheduler, and the component
 * keeps weak links to them so that it can stop them together.
 */
#include "engine/core/Component.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    return state_ && state_->running;
}

Component::~Component() {
    if (World* w = World::Current()) {
        StopAllRoutines();
        w->Unregister(this, {});
    }
}

Transform* Component::GetTransform() const {
    return owner_ ? owner_->GetTransform() : nullptr;
}
RectTransform* Component::GetRectTransform() const {
    return owner_ ? owner_->GetRectTransform() : nullptr;
}

const std::string& Component::Name() const {
    // Static, because the method returns a reference that must stay valid when there is no owner.
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before Enter, which reads it through IsActiveAndEnabled. On an inactive object only this
    // flag changes and OnEnable waits.
    enabled_ = enabled;
    if (enabled)
        Enter();
    else
        Leave();
}

void Component::WakeUp() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::Enter() {
    if (enabledCalled_ || !IsActiveAndEnabled()) return;
    // Marked before the callback, so that an OnEnable that disables its own component finds the
    // flag set and gets its OnDisable.
    enabledCalled_ = true;
    OnEnable();
}

void Component::Leave() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

void Component::Finish() {
    if (!awoken_) return;
    awoken_ = false;
    OnDestroy();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("routine not started: object \"" + Name() + "\" is inactive");
        return {};  // the Routine's destructor frees the unstarted coroutine
    }
    World* world = World::Current();
    return RoutineHandle(world->Schedule(routine.Release(), this, {}));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Kill(handle.State());
}

void Component::StopAllRoutines() {
    // lock() yields null for a routine whose state is already gone.
    for (auto& weak : routines_) RoutineScheduler::Kill(weak.lock());
    routines_.clear();
}

namespace {
// The callback is taken by value so that it lives in the coroutine, which outlasts the call to
// Repeat. With firstDelay 2 and period 0.5 the waits aim at 2, 2.5, 3 seconds and so on; a period
// of 0 ends after the first call.
Routine RepeatRoutine(float firstDelay, float period, std::function<void()> fn) {
    co_await Wait(firstDelay);
    while (true) {
        fn();
        if (period <= 0.0f) co_return;
        co_await Wait(period);
    }
}
}  // namespace

RoutineHandle Component::Repeat(float firstDelay, float period, std::function<void()> fn) {
    return StartRoutine(RepeatRoutine(firstDelay, period, std::move(fn)));
}

std::string Component::TypeName() const {
    World* w = World::Current();
    const TypeInfo* info = w ? w->Types().Of(*this) : nullptr;
    return info ? info->name : std::string();
}

}  // namespace Engine
