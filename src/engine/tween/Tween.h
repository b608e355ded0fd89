#pragma once
// Tween: a value animated over time, or a Sequence of them (engine/tween/Sequence.h). Tweens are made
// by the functions of engine/tween/Tweens.h and start by themselves at the next tween step (each frame
// after Update and the routines, see engine/core/World.h). They are held by shared_ptr handles: the
// tween system keeps every tween until it ends, so dropping the handle does not stop it.
//
//   auto pop = Tweens::Scale(panel, 1.0f, 0.3f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
//   co_await *pop;  // in a routine: resumes once the tween has ended (completed or killed)
//
// Timeline: first the delay, then `loops` rounds of `duration` seconds each. A tween reads its start
// value when its delay is over, so a tween that follows another in a sequence starts where the other
// one ended; a relative tween adds its end value to that start value.
//
// Ending, exactly once:
//   completed  the last round reached its end: OnComplete, then OnKill
//   killed     Kill(): OnKill (Kill(Completion::Run) completes it instead)
//   orphaned   its target or link was destroyed: it ends silently, because its callbacks would most
//              likely reach the destroyed object
// IsDone() is true after any of these; a routine awaiting the tween resumes then.
//
// Set loops, delay and relative mode right after making the tween: once it has started, changes to
// them are ignored (with a warning). Ease, time and link may change at any time. A callback that
// throws while the tween plays ends it; the error is logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Tween;
class Sequence;
class TweenRunner;
using TweenPtr = std::shared_ptr<Tween>;

// How rounds follow each other: Restart jumps back to the start value; Yoyo plays every second round
// backwards (the same curve, reversed in time); Incremental starts each round where the last one
// ended (a relative step each round: +90 degrees, then +90 more...).
enum class LoopType { Restart, Yoyo, Incremental };
// Scaled tweens follow game time (they stop while the time scale is 0); Unscaled ones follow real time.
enum class TweenTime { Scaled, Unscaled };
// Kill(Completion::Run) jumps to the end first and runs OnComplete; Skip leaves the value where it is.
enum class Completion { Skip, Run };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings: each returns the tween, for chaining ------------------------------------------
    TweenPtr SetEase(Ease ease);
    // `count` rounds; -1 repeats forever; 0 counts as 1.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds to wait before starting (before reading the start value and calling OnStart).
    TweenPtr SetDelay(float seconds);
    // The end value is an offset from the start value instead of an absolute value.
    TweenPtr SetRelative(bool relative = true);
    TweenPtr SetUpdate(TweenTime time);
    // Ends the tween silently when `owner` is destroyed, like its target. Callbacks that reach an
    // object (`this` of a component) should link the tween to it.
    TweenPtr SetLink(Object* owner);
    // After the delay, once, before the first value is applied.
    TweenPtr OnStart(std::function<void()> fn);
    // After every step that applied a value.
    TweenPtr OnUpdate(std::function<void()> fn);
    // When the last round ends (also for a tween inside a sequence, each time the sequence passes it).
    TweenPtr OnComplete(std::function<void()> fn);
    // When the tween ends by completing or being killed (not when its target or link died).
    TweenPtr OnKill(std::function<void()> fn);

    // --- control ----------------------------------------------------------------------------------
    // Ends the tween now. Tweens inside a sequence cannot be killed on their own: kill the sequence.
    void Kill(Completion completion = Completion::Skip);
    // Jumps to the end (running the sequence callbacks it passes) and completes. A tween that loops
    // forever completes at the end of its current round.
    void Complete();
    void Pause();
    void Play();

    // --- state ------------------------------------------------------------------------------------
    // Not ended and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Ended in any way (see the header comment). Routines can await it.
    bool IsDone() const;
    // Ended by reaching its end (by playing or by Complete).
    bool IsComplete() const;
    // One round, in seconds.
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    Ease GetEase() const { return ease_; }
    bool IsRelative() const { return relative_; }
    // Seconds of the tween's own time since it was made (its delay included).
    float Elapsed() const { return static_cast<float>(elapsed_); }
    // The object it animates; nullptr for virtual values and sequences, or once it was destroyed.
    Object* Target() const { return target_.Get(); }
    // True when the tween animates `object` or is linked to it, or to a component of it when it is a
    // scene object (for a sequence: also when any tween in it does).
    virtual bool Involves(const Object* object) const;
    // The sequence this tween was added to, or nullptr.
    Sequence* Parent() const { return parent_; }

protected:
    Tween(float duration, Object* target, Ease ease);

    // How the tween moves through one round; `from` and `to` are eased fractions of the round (they
    // may pass beyond [0, 1] for overshooting curves).
    enum class Callbacks { Run, Mute };
    enum class Boundary { None, Restarted, RestartedBackwards };
    struct Span {
        int loop = 0;               // index of the round
        float from = 0, to = 0;     // eased fractions of the round
        bool includeStart = false;  // the first point of the round is passed for the first time
        Boundary boundary = Boundary::None;
        Callbacks callbacks = Callbacks::Run;
    };
    // Reads start values when the delay is over; false when the target cannot be read.
    virtual bool Startup() { return true; }
    // Applies the state at the end of the span; false when a target died on the way.
    virtual bool Render(const Span& span) = 0;
    // Marks it (and for sequences, the tweens inside) ended because its sequence ended; no callbacks.
    virtual void EndWithParent(bool completed);
    static void Fire(const std::function<void()>& fn) {
        if (fn) fn();
    }

    // Length of the whole timeline: delay + loops * duration (infinite for endless loops).
    double FullDuration() const;
    bool Started() const { return started_; }
    void SetDuration(float duration) { duration_ = duration; }

private:
    friend class Sequence;
    friend class TweenRunner;
    enum class State { Playing, Completed, Killed, Orphaned };

    // Moves the tween's own clock to `time` (forwards or backwards), starting it when its delay is
    // passed and applying the state there. False when its target or link died.
    bool MoveTo(double time, Callbacks callbacks);
    bool RenderRounds(double from, double to, Callbacks callbacks);
    bool RenderRound(int loop, double from, double to, bool includeStart, Boundary boundary,
                     Callbacks callbacks);
    bool Bound() const;
    // Advances a tween the system plays (not one inside a sequence) by `seconds`.
    void Step(float seconds);
    void Finish(State state);
    bool RootEnded() const;

    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    bool relative_ = false;
    TweenTime time_ = TweenTime::Scaled;
    Ref<Object> target_;
    Ref<Object> link_;
    bool hasTarget_ = false;
    bool hasLink_ = false;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;

    double elapsed_ = 0.0;
    bool started_ = false;
    bool rendered_ = false;  // some state was applied since it started
    bool atEnd_ = false;     // the clock stands at the end of the timeline
    bool paused_ = false;
    State state_ = State::Playing;
    Sequence* parent_ = nullptr;
};

}  // namespace Engine
