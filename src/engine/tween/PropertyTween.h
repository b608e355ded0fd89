#pragma once
// PropertyTween<T>: a tween of one value that it reads and writes through a getter and a setter. The
// transform, colour and fill tweens of engine/tween/Tweens.h are made of it, and Tweens::To makes one
// for any value (a counter on a label, a material parameter).
// T is float or a glm vector (moved in a straight line), or glm::quat (turned the shortest way).
// The getter is called once, when the tween starts (unless SetFrom gave the start value); the setter
// after every step.
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace Engine {

// How values of a type mix, offset and repeat.
template <class T>
struct TweenMath {
    static T Mix(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& value, const T& by) { return value + by; }
    // The start of round `round` of an Incremental tween that goes from `from` to `to` each round.
    static T RoundStart(const T& from, const T& to, int round) { return from + (to - from) * float(round); }
};

template <>
struct TweenMath<glm::quat> {
    static glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
    // The offset turns about the value's own axes.
    static glm::quat Offset(const glm::quat& value, const glm::quat& by) { return value * by; }
    static glm::quat RoundStart(const glm::quat& from, const glm::quat& to, int round) {
        glm::quat step = glm::inverse(from) * to;
        return from * glm::angleAxis(glm::angle(step) * float(round), glm::axis(step));
    }
};

template <class T>
class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Math = TweenMath<T>;

    // `target` is the object whose destruction ends the tween (nullptr: none). Use the factories of
    // engine/tween/Tweens.h, which also hand the tween to the tween system.
    PropertyTween(Object* target, Getter get, Setter set, T end, float duration, Ease ease)
        : Tween(duration, target, ease), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // Starts from `from` instead of the value the getter reads at the start.
    TweenPtr SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
        return shared_from_this();
    }
    // The start and end values; meaningful once the tween started.
    const T& StartValue() const { return from_; }
    const T& EndValue() const { return end_; }

protected:
    bool Startup() override {
        if (!hasFrom_) {
            if (!get_) return false;
            from_ = get_();
        }
        if (IsRelative()) end_ = Math::Offset(from_, end_);
        return true;
    }
    bool Render(const Span& span) override {
        if (set_) set_(ValueAt(span.loop, span.to));
        return true;
    }
    // The value at the eased fraction `t` of round `round`.
    virtual T ValueAt(int round, float t) const {
        if (GetLoopType() != LoopType::Incremental || round == 0) return Math::Mix(from_, end_, t);
        return Math::Mix(Math::RoundStart(from_, end_, round), Math::RoundStart(from_, end_, round + 1), t);
    }

    Getter get_;
    Setter set_;
    T from_{};
    T end_;
    bool hasFrom_ = false;
};

}  // namespace Engine
