/*
 * Plays child tweens and callbacks as one tween whose duration grows as elements are placed. The
 * inherited clock hands over eased fractions of a round; these become seconds on the timeline, and
 * the children are moved to their local time from there. The element list shares ownership of the
 * children, which point back with a raw parent pointer. A false result means that a target or link
 * died; it travels up to the root, which then ends.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

Sequence::Sequence() : Tween(0.0f, nullptr, Ease::Linear) {}

double Sequence::Element::Length() const {
    return tween ? tween->FullDuration() : 0.0;
}

SequencePtr Sequence::Self() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::CanAdd(const Tween* tween) const {
    if (Started()) {
        Log::Error("elements can be added to a sequence only before it starts");
        return false;
    }
    if (!tween) {
        Log::Error("an empty tween handle was added to a sequence");
        return false;
    }
    // Catches the sequence itself and its ancestors. The checks below would let an unstarted root
    // through, and a parent cycle would keep RootEnded climbing forever.
    for (const Tween* t = this; t; t = t->Parent())
        if (t == tween) {
            Log::Error("a sequence cannot contain itself");
            return false;
        }
    if (tween->Parent() || tween->Started() || tween->IsDone()) {
        Log::Error("a tween can join a sequence only before it starts, and only one sequence");
        return false;
    }
    return true;
}

void Sequence::Place(double start, Element element) {
    element.start = std::max(0.0, start);
    // upper_bound puts equal starts behind the existing ones, so two callbacks at 1.0 run forwards
    // in the order they were added.
    auto at = std::upper_bound(elements_.begin(), elements_.end(), element.start,
                               [](double s, const Element& e) { return s < e.start; });
    double end = element.start + element.Length();
    lastStart_ = element.start;
    elements_.insert(at, std::move(element));
    SetDuration(std::max(Duration(), static_cast<float>(end)));
}

SequencePtr Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (!CanAdd(tween.get())) return Self();
    // Must happen before Place: an endless tween has an infinite length, which would become the
    // sequence's duration.
    if (tween->Loops() < 0) {
        Log::Warning("a tween that loops forever plays one round inside a sequence");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    Place(atSeconds, Element{0, std::move(tween), {}});
    return Self();
}

SequencePtr Sequence::Append(TweenPtr tween) {
    return Insert(Duration(), std::move(tween));
}

SequencePtr Sequence::Join(TweenPtr tween) {
    // A pause moves the end but not lastStart_: after a 1 s tween at 0 and AppendInterval(0.5),
    // Join places at 0 and Append at 1.5.
    return Insert(static_cast<float>(lastStart_), std::move(tween));
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (Started())
        Log::Error("elements can be added to a sequence only before it starts");
    else
        SetDuration(Duration() + std::max(0.0f, seconds));
    return Self();
}

SequencePtr Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (Started()) {
        Log::Error("elements can be added to a sequence only before it starts");
        return Self();
    }
    Place(atSeconds, Element{0, nullptr, std::move(fn)});
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(Duration(), std::move(fn));
}

bool Sequence::Involves(const Object* object) const {
    if (Tween::Involves(object)) return true;
    return std::any_of(elements_.begin(), elements_.end(),
                       [object](const Element& e) { return e.tween && e.tween->Involves(object); });
}

void Sequence::EndWithParent(bool completed) {
    for (auto& e : elements_)
        if (e.tween) e.tween->EndWithParent(completed);
    Tween::EndWithParent(completed);
}

// --- playing --------------------------------------------------------------------------------------

bool Sequence::Render(const Span& span) {
    const double length = Duration();
    // Overshooting eases give fractions outside [0, 1]; clamping holds the timeline at its ends,
    // so 1.1 of 2 s is 2 s.
    double from = std::clamp(static_cast<double>(span.from), 0.0, 1.0) * length;
    double to = std::clamp(static_cast<double>(span.to), 0.0, 1.0) * length;
    if (span.boundary == Boundary::Restarted) Rewind();
    if (span.boundary == Boundary::RestartedBackwards) WindToEnd();
    return to >= from ? Forward(from, to, span) : Backward(from, to, span);
}

bool Sequence::Forward(double from, double to, const Span& span) {
    for (size_t i = 0; i < elements_.size(); ++i) {
        // True, not false: whatever ended the root has already settled how it ended, and false
        // would report a dead target.
        if (RootEnded()) return true;
        const Element& e = elements_[i];
        if (e.tween) {
            if (e.start > to) continue;  // not reached yet
            if (!e.tween->MoveTo(std::clamp(to - e.start, 0.0, e.Length()), span.callbacks)) return false;
            continue;
        }
        // The span leaves out its start, so a callback at 1.0 runs in the step from 0.8 to 1.0 and
        // not again from 1.0 to 1.2. includeStart lets one at 0 run on the first render.
        bool passed = (span.includeStart ? e.start >= from : e.start > from) && e.start <= to;
        if (passed && span.callbacks == Callbacks::Run) Fire(e.callback);
    }
    return true;
}

bool Sequence::Backward(double from, double to, const Span& span) {
    for (size_t i = elements_.size(); i-- > 0;) {
        if (RootEnded()) return true;
        const Element& e = elements_[i];
        if (e.tween) {
            if (!e.tween->Started()) continue;  // never reached: nothing to undo
            if (!e.tween->MoveTo(std::clamp(to - e.start, 0.0, e.Length()), span.callbacks)) return false;
            continue;
        }
        // The point the backwards run starts from was passed on the way there; it does not run twice.
        bool passed = e.start < from && e.start >= to;
        if (passed && span.callbacks == Callbacks::Run) Fire(e.callback);
    }
    return true;
}

void Sequence::Rewind() {
    // Last to first, so that when two tweens drive the same value, the start value of the earlier
    // one remains.
    for (size_t i = elements_.size(); i-- > 0;)
        if (auto& t = elements_[i].tween; t && t->Started()) t->MoveTo(0.0, Callbacks::Mute);
}

void Sequence::WindToEnd() {
    // First to last, including tweens not reached yet: they start here, after those before them
    // have been moved to their ends.
    for (auto& e : elements_)
        if (e.tween) e.tween->MoveTo(e.Length(), Callbacks::Mute);
}

}  // namespace Engine
