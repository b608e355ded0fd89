/*
 * Keeps a list of coroutine frames and resumes each when the wait stored in its promise is over.
 * Schedule lists a routine and starts it; ResumeReady picks the entries that match the frame phase
 * and hands them to Resume. Ending a routine only clears a flag in its shared state: frames are
 * destroyed in Sweep and Clear, which must not run while a routine is resuming.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

std::shared_ptr<RoutineState> RoutineScheduler::Schedule(Routine::Handle handle, Component* owner) {
    auto entry = std::make_shared<Entry>();
    entry->handle = handle;
    entry->state = handle.promise().state;
    entry->state->owner = owner;
    routines_.push_back(entry);
    // The routine runs until its first suspension right away.
    Resume(*entry);
    return entry->state;
}

void RoutineScheduler::Kill(const std::shared_ptr<RoutineState>& state) {
    if (state) state->running = false;  // the frame is freed by the next sweep, never mid-resume
}

bool RoutineScheduler::Ready(const WaitCondition& w) const {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::GameTime:
            // Rounding is absorbed by 1e-9: a wait until 2.0 ends at a time of 1.9999999995.
            return clocks_.frameCount > w.frame && clocks_.gameTime + 1e-9 >= w.until;
        case WaitKind::RealTime:
            return clocks_.frameCount > w.frame && clocks_.unscaledTime + 1e-9 >= w.until;
        case WaitKind::NextFrame:
            return clocks_.frameCount > w.frame;
        case WaitKind::Until:
            return w.predicate && w.predicate();
        // ResumeReady has already matched the phase, and these two wait for nothing else.
        case WaitKind::PhysicsStep:
        case WaitKind::EndOfFrame:
            return true;
    }
    return false;
}

void RoutineScheduler::Resume(Entry& entry) {
    if (!entry.state->running || !entry.handle || entry.handle.done()) return;
    // Reset before resuming, because the routine leaves its next wait in this same promise.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    if (entry.handle.done()) entry.state->running = false;
}

void RoutineScheduler::ResumeReady(WaitKind only) {
    const bool ordinary = only == WaitKind::None;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the entry alive if a routine started meanwhile makes the vector
        // reallocate.
        std::shared_ptr<Entry> e = routines_[i];  // routines started meanwhile wait for the next pass
        if (!e->state->running || !e->handle || e->handle.done()) continue;
        const WaitCondition& w = e->handle.promise().wait;
        const bool phaseMatches =
            ordinary ? (w.kind != WaitKind::PhysicsStep && w.kind != WaitKind::EndOfFrame) : w.kind == only;
        if (phaseMatches && Ready(w)) Resume(*e);
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(routines_, [](const std::shared_ptr<Entry>& e) {
        // A routine scheduled with a null owner also ends here.
        if (e->state->running && !e->state->owner) e->state->running = false;  // owner died
        if (e->state->running) return false;
        if (e->handle) e->handle.destroy();
        e->handle = {};
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
}

int64_t RoutineScheduler::Count() const {
    int64_t n = 0;
    for (auto& e : routines_)
        if (e->state->running) ++n;
    return n;
}

}  // namespace Engine
