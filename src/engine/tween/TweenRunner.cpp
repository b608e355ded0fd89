#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
bool IsRoot(const TweenPtr& tween) {
    return !tween->Parent();
}
}  // namespace

void TweenRunner::Install(World& world) {
    if (!world.Get<TweenRunner>()) world.Add<TweenRunner>(SystemPhase::PostUpdate, world);
}

TweenRunner* TweenRunner::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    Install(*world);
    return world->Get<TweenRunner>();
}

void TweenRunner::Adopt(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenRunner::Discard(Tween& tween) {
    tween.Finish(Tween::State::Killed);
}

void TweenRunner::Step() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens made during the step are appended; they wait for the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may adopt a new tween and make the vector
        // reallocate.
        TweenPtr tween = tweens_[i];
        if (tween->IsDone() || !IsRoot(tween)) continue;
        tween->Step(tween->time_ == TweenTime::Unscaled ? unscaled : scaled);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->IsDone() || !IsRoot(t); });
}

int TweenRunner::Kill(const Object* object, Completion completion) {
    // The matches are taken first (callbacks may change the list), into a small array on the stack
    // and a list only past that: killing one object's few tweens allocates nothing.
    constexpr size_t kInline = 16;
    std::array<TweenPtr, kInline> inlineMatches;
    std::vector<TweenPtr> moreMatches;
    size_t count = 0;
    for (const auto& t : tweens_) {
        if (!IsRoot(t) || t->IsDone() || !t->Involves(object)) continue;
        if (count < kInline)
            inlineMatches[count] = t;
        else
            moreMatches.push_back(t);
        ++count;
    }
    for (size_t i = 0; i < std::min(count, kInline); ++i) inlineMatches[i]->Kill(completion);
    for (const auto& t : moreMatches) t->Kill(completion);
    return static_cast<int>(count);
}

bool TweenRunner::IsTweening(const Object* object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [object](const TweenPtr& t) {
        return IsRoot(t) && !t->IsDone() && t->Involves(object);
    });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return IsRoot(t) && !t->IsDone(); }));
}

}  // namespace Engine
