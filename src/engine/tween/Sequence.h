#pragma once
// Sequence: tweens, pauses and callbacks placed on one timeline and played as one tween, with its own
// delay, loops, callbacks and ease (Linear unless set; an ease reshapes the whole timeline).
//
//   auto spin = Tweens::MakeSequence();
//   spin->Append(Tweens::LocalRotate(disc, {0, 0, 360}, 1, RotateMode::Beyond360)->SetRelative())
//       ->Join(Tweens::PunchRotation(pointer, {0, 0, 30}, 1))
//       ->AppendInterval(0.5f)
//       ->AppendCallback([] { ... });
//
// Placement: Append puts an element at the end of the timeline so far, Join at the start of the
// element added last, Insert at a given time (seconds from the sequence's start).
// Tweens inside a sequence play at their place with their own ease, delay and finite loops (endless
// loops count as one round there); each reads its start value when the sequence first reaches it.
// Callbacks run when the sequence passes their time, in either direction: a Yoyo round plays the
// timeline backwards. Restart and Incremental rounds of a sequence both begin again from the first
// element, with every tween in it back at its start value.
// The sequence ends silently when the target of a tween in it is destroyed. Elements can be added
// only before the sequence starts; a tween sits in one sequence at most and is played only by it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    Sequence();  // use Tweens::MakeSequence(), which also hands it to the tween system

    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> fn);
    SequencePtr InsertCallback(float atSeconds, std::function<void()> fn);

    bool Involves(const Object* object) const override;

protected:
    bool Render(const Span& span) override;
    void EndWithParent(bool completed) override;

private:
    struct Element {
        double start = 0;
        TweenPtr tween;                  // a tween, or
        std::function<void()> callback;  // a callback
        double Length() const;
    };
    SequencePtr Self();
    bool CanAdd(const Tween* tween) const;
    void Place(double start, Element element);
    bool Forward(double from, double to, const Span& span);
    bool Backward(double from, double to, const Span& span);
    // At the start of a Restart round every tween goes back to its start; going backwards over such a
    // boundary puts every tween at its end. Neither runs callbacks.
    void Rewind();
    void WindToEnd();

    std::vector<Element> elements_;  // ordered by start time, then by the order they were added
    double lastStart_ = 0;           // where Join places the next element
};

}  // namespace Engine
