/*
 * Runs a tween on its own clock of delay plus rounds and turns clock moves into calls of the
 * virtual Render. Stepping or completing a root tween goes through MoveTo, which starts the tween
 * once the delay is over, splits the move into rounds, eases the fractions and renders; a sequence
 * drives its children through the same MoveTo. False on that path means that a target or link is
 * gone, and the root then ends as orphaned. Roots end in Finish, while tweens inside a sequence
 * get their final state from EndWithParent.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace Engine {
namespace {
// A clock that jumps over more rounds than this in one step (a tiny looping tween after a long
// hitch) renders only the last ones; the callbacks of the skipped rounds do not run.
constexpr int64_t kMaxRoundsPerMove = 1000;

void WarnStarted(const char* setting) {
    Log::Warning(std::string("tween setting ") + setting +
                 " ignored: the tween has started already; set it right after making the tween");
}
}  // namespace

// hasTarget_ remembers that a target was given, so Bound can tell a destroyed target from a tween
// that never had one.
Tween::Tween(float duration, Object* target, Ease ease)
    : duration_(std::max(0.0f, duration)), ease_(ease), target_(target), hasTarget_(target != nullptr) {}

Tween::~Tween() = default;

// --- settings -------------------------------------------------------------------------------------

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    if (started_) {
        WarnStarted("loops");
    } else {
        loops_ = count < 0 ? -1 : std::max(1, count);
        loopType_ = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (started_)
        WarnStarted("delay");
    else
        delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (started_)
        WarnStarted("relative");
    else
        relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(TweenTime time) {
    time_ = time;
    return shared_from_this();
}

TweenPtr Tween::SetLink(Object* owner) {
    link_ = owner;
    hasLink_ = owner != nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

// --- state ----------------------------------------------------------------------------------------

bool Tween::IsPlaying() const {
    if (state_ != State::Playing || paused_) return false;
    return parent_ ? parent_->IsPlaying() : true;
}

bool Tween::IsDone() const {
    return state_ != State::Playing;
}

bool Tween::IsComplete() const {
    return state_ == State::Completed;
}

bool Tween::Involves(const Object* object) const {
    // A scene object stands for its components too: killing the tweens of a view's object stops
    // those that move its transform.
    auto matches = [object](Object* candidate) {
        if (!candidate) return false;
        if (candidate == object) return true;
        auto* component = dynamic_cast<Component*>(candidate);
        return component && component->GetSceneObject() == object;
    };
    return object && (matches(target_.Get()) || matches(link_.Get()));
}

double Tween::FullDuration() const {
    // Checked before the loops, so an endless tween of zero length ends with its delay instead of
    // lasting forever.
    if (duration_ <= 0.0f) return delay_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(loops_) * duration_;
}

bool Tween::Bound() const {
    return (!hasTarget_ || target_) && (!hasLink_ || link_);
}

bool Tween::RootEnded() const {
    const Tween* root = this;
    while (root->parent_) root = root->parent_;
    return root->state_ != State::Playing;
}

// --- control --------------------------------------------------------------------------------------

void Tween::Kill(Completion completion) {
    if (parent_) {
        Log::Error("a tween inside a sequence cannot be killed on its own; kill the sequence instead");
        return;
    }
    if (IsDone()) return;
    if (completion == Completion::Run)
        Complete();
    else
        Finish(State::Killed);
}

void Tween::Complete() {
    if (parent_) {
        Log::Error("a tween inside a sequence cannot be completed on its own; complete the sequence");
        return;
    }
    if (IsDone()) return;
    double end = FullDuration();
    if (std::isinf(end)) {
        // Finds the end of the current round: with a delay of 1, rounds of 2 s and 6 s elapsed,
        // floor(5 / 2) is 2 and the end is 1 + 3 * 2 = 7. duration_ is above zero here, since zero
        // length gives a finite end.
        double round = std::floor(std::max(0.0, elapsed_ - delay_) / duration_);
        end = delay_ + (round + 1.0) * duration_;
    }
    // Arriving at a finite end already calls Finish inside MoveTo; the last branch covers endless
    // tweens, whose clock never reaches their infinite length.
    if (!MoveTo(end, Callbacks::Run))
        Finish(State::Orphaned);
    else if (!IsDone())
        Finish(State::Completed);
}

void Tween::Pause() {
    paused_ = true;
}

void Tween::Play() {
    paused_ = false;
}

void Tween::Step(float seconds) {
    if (state_ != State::Playing || paused_) return;
    try {
        if (!MoveTo(elapsed_ + seconds, Callbacks::Run)) Finish(State::Orphaned);
    } catch (const std::exception& e) {
        Log::Error(std::string("a tween callback failed; the tween was ended: ") + e.what());
        Finish(State::Orphaned);
    }
}

void Tween::Finish(State state) {
    if (state_ != State::Playing) return;
    // Set before the callbacks run, so that one calling Kill or Complete finds the tween done and
    // cannot end it a second time.
    state_ = state;
    EndWithParent(state == State::Completed);  // the tweens inside a sequence end with it
    if (state == State::Completed) Fire(onComplete_);
    if (state == State::Completed || state == State::Killed) Fire(onKill_);
}

void Tween::EndWithParent(bool completed) {
    if (state_ == State::Playing) state_ = completed ? State::Completed : State::Killed;
}

// --- the clock ------------------------------------------------------------------------------------

bool Tween::MoveTo(double time, Callbacks callbacks) {
    double full = FullDuration();
    time = std::clamp(time, 0.0, full);
    double previous = elapsed_;
    elapsed_ = time;
    if (!Bound()) return false;
    if (!started_) {
        if (time < delay_) return true;  // still waiting out the delay
        started_ = true;
        // Startup comes before OnStart, so start values are read before that callback can change
        // them.
        if (!Startup()) return false;
        if (callbacks == Callbacks::Run) Fire(onStart_);
    }
    double from = std::max(0.0, previous - delay_);
    double to = std::max(0.0, time - delay_);
    // The first render goes through even when the clock did not move, so a step of zero seconds
    // still applies a state. Later calls without movement skip OnUpdate too.
    if (rendered_ && from == to) return true;
    if (!RenderRounds(from, to, callbacks)) return false;
    if (RootEnded()) return true;  // a callback on the way killed it
    if (callbacks == Callbacks::Run) Fire(onUpdate_);

    bool reachedEnd = time >= full;
    // OnComplete runs on arrival, not while standing at the end; moving back clears atEnd_, so a
    // later arrival runs it again. A child is not finished here, because its sequence may still
    // play it backwards or repeat it.
    bool arrived = reachedEnd && !atEnd_;
    atEnd_ = reachedEnd;
    if (arrived && callbacks == Callbacks::Run) {
        if (parent_)
            Fire(onComplete_);
        else
            Finish(State::Completed);
    }
    return true;
}

bool Tween::RenderRounds(double from, double to, Callbacks callbacks) {
    if (duration_ <= 0.0f) {
        bool ok = RenderRound(0, 0.0, 1.0, !rendered_, Boundary::None, callbacks);
        rendered_ = true;
        return ok;
    }
    const double d = duration_;
    const int64_t last = loops_ < 0 ? INT_MAX : loops_ - 1;
    // The round a clock reading belongs to, with readings on a boundary counted as the end of the
    // earlier round (so that the end value of a round is shown, not the start of the next).
    auto roundEndingAt = [&](double t) {
        // With d = 2, t = 2 gives ceil(1) - 1 = 0 and t = 2.5 gives ceil(1.25) - 1 = 1.
        return std::min<int64_t>(t <= 0 ? 0 : int64_t(std::ceil(t / d)) - 1, last);
    };
    const bool yoyo = loopType_ == LoopType::Yoyo;

    if (to >= from) {
        // With d = 2 and Restart, a move from 1.5 to 4.5 renders round 0 from 0.75 to 1, round 1
        // from 0 to 1 and round 2 from 0 to 0.25. A move beginning at 2.0 still begins in round 0,
        // with an empty span, so that round 1 gets its Restarted boundary.
        int64_t first = roundEndingAt(from), lastRound = roundEndingAt(to);
        // from - k * d then falls below 0 for the first round rendered; RenderRound clamps it to
        // the start of the round.
        if (lastRound - first > kMaxRoundsPerMove) first = lastRound - 1;
        for (int64_t k = first; k <= lastRound; ++k) {
            double p0 = k == first ? from - k * d : 0.0;
            double p1 = k == lastRound ? to - k * d : d;
            // A Yoyo round begins at the point where the previous one ended; including that start
            // would run a callback there twice.
            bool includeStart = k == first ? !rendered_ : !yoyo;
            Boundary boundary = k != first && !yoyo ? Boundary::Restarted : Boundary::None;
            if (!RenderRound(int(k), p0 / d, p1 / d, includeStart, boundary, callbacks)) return false;
            rendered_ = true;
            if (RootEnded()) return true;
        }
        return true;
    }
    int64_t first = roundEndingAt(from);
    // floor instead of the rule above: going back, a reading on a boundary is the start of the
    // later round. From 4.5 to 4 with d = 2 stays in round 2 and ends at fraction 0.
    int64_t lastRound = std::min<int64_t>(int64_t(std::floor(to / d)), last);
    if (first - lastRound > kMaxRoundsPerMove) first = lastRound + 1;
    for (int64_t k = first; k >= lastRound; --k) {
        double p0 = k == first ? from - k * d : d;
        double p1 = k == lastRound ? to - k * d : 0.0;
        Boundary boundary = k != first && !yoyo ? Boundary::RestartedBackwards : Boundary::None;
        if (!RenderRound(int(k), p0 / d, p1 / d, false, boundary, callbacks)) return false;
        if (RootEnded()) return true;
    }
    return true;
}

bool Tween::RenderRound(int loop, double from, double to, bool includeStart, Boundary boundary,
                        Callbacks callbacks) {
    auto eased = [&](double fraction) {
        float f = std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
        // Mirrored before easing, which reverses the curve in time: 0.25 of round 1 is evaluated
        // at 0.75. With a rising ease, odd rounds thus hand Render a falling span, which a
        // sequence plays backwards.
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) f = 1.0f - f;  // played backwards
        return Evaluate(ease_, f);
    };
    Span span;
    span.loop = loop;
    span.from = eased(from);
    span.to = eased(to);
    span.includeStart = includeStart;
    span.boundary = boundary;
    span.callbacks = callbacks;
    return Render(span);
}

}  // namespace Engine
