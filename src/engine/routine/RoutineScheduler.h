#pragma once
// RoutineScheduler: the started routines of one World and when each resumes. The World calls it at
// its points of the frame (engine/core/World.h); game code starts routines on components
// (Component::StartRoutine) and never reaches this class.
//   ResumeReady(None)         after Update: every routine whose wait is over, except those
//                             waiting for a physics step or the end of the frame
//   ResumeReady(PhysicsStep)  after each fixed step's physics
//   ResumeReady(EndOfFrame)   after the Render phase
// Routines started during a pass wait for the next one. Ended routines are freed by Sweep (at the end
// of the frame), never while one of them is resuming.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameClocks.h"
#include "engine/routine/Routine.h"

namespace Engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClocks& clocks) : clocks_(clocks) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes `handle` over, runs it to its first suspension and returns its state.
    std::shared_ptr<RoutineState> Schedule(Routine::Handle handle, Component* owner);
    // Ends a routine; it never resumes again.
    static void Kill(const std::shared_ptr<RoutineState>& state);
    // Resumes the routines waiting for `kind` whose wait is over (None: every ordinary wait).
    void ResumeReady(WaitKind kind);
    // Frees the routines that ended, and ends those whose owner is gone.
    void Sweep();
    // Frees every routine (the world is going away).
    void Clear();
    int64_t Count() const;

private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    bool Ready(const WaitCondition& wait) const;
    void Resume(Entry& entry);

    const FrameClocks& clocks_;
    std::vector<std::shared_ptr<Entry>> routines_;
};

}  // namespace Engine
