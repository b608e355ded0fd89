/*
 * Implements how routines wait, nest and end. A co_await stores a WaitCondition in the routine's
 * promise and suspends; nothing here resumes it, as that is left to the World that scheduled it.
 * Nested routines are handed to the same World, and the parent waits on the child's shared running
 * flag.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Runs while the exception is still being handled, so rethrowing it recovers its type and
        // text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("routine of \"" + state->ownerName + "\" ended with an error: " + what);
    // Releases a parent that is waiting for this routine.
    state->running = false;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is owned here and would leak if overwritten.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child runs on the parent's owner; the parent waits until the child has ended (for any reason).
bool Routine::Awaiter::await_suspend(Handle parent) {
    World* world = World::Current();
    auto& parentState = parent.promise().state;
    Component* owner = parentState->owner.Get();
    if (!world || !owner) {
        // Without a world or a living owner the child is destroyed unstarted, and returning false
        // lets the parent carry on at once.
        child.destroy();
        child = {};
        return false;
    }
    childState = world->Schedule(child, owner, {});
    child = {};
    if (!childState->running) return false;  // finished within its first run
    // The predicate shares ownership of the state, so the flag stays readable after the child's
    // frame is gone.
    auto state = childState;
    parent.promise().wait = WaitCondition{WaitKind::Until, 0.0, 0, [state] { return !state->running; }};
    return true;
}

namespace {
World& TheWorld() {
    World* w = World::Current();
    if (!w) throw std::logic_error("routine waits need a running engine");
    return *w;
}
World::Clocks& Clocks() {
    return TheWorld().Time();
}
int64_t Stamp() {
    return TheWorld().WaitStamp();
}
}  // namespace

bool WaitAwaiter::await_ready() const {
    switch (condition.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Until:
            // An empty predicate counts as not yet true, so the routine suspends.
            return condition.predicate && condition.predicate();
        default:
            return false;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().wait = condition;
}

WaitAwaiter Wait(float seconds) {
    // At game time 10.0, Wait(0.5f) gives the deadline 10.5; negative seconds count as zero. The
    // stamp still keeps the wait from ending in the current frame.
    return {WaitCondition{WaitKind::GameTime, Clocks().gameTime + std::max(0.0f, seconds), Stamp(), {}}};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {WaitCondition{WaitKind::RealTime, Clocks().unscaledTime + std::max(0.0f, seconds), Stamp(), {}}};
}
WaitAwaiter NextFrame() {
    return {WaitCondition{WaitKind::NextFrame, 0.0, Stamp(), {}}};
}
WaitAwaiter NextPhysicsStep() {
    return {WaitCondition{WaitKind::PhysicsStep, 0.0, 0, {}}};
}
WaitAwaiter EndOfFrame() {
    return {WaitCondition{WaitKind::EndOfFrame, 0.0, 0, {}}};
}
WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitCondition{WaitKind::Until, 0.0, 0, std::move(predicate)}};
}

}  // namespace Engine
