#pragma once
// TweenRunner: the tween system of one World — the tweens it plays and the default ease of new ones.
// Tweens::Install adds it to the world's PostUpdate phase; it is a system of its world, so it goes
// away with it. Game code uses the functions of engine/tween/Tweens.h.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

namespace Engine {

class World;

class TweenRunner : public WorldSystem {
public:
    explicit TweenRunner(World& world) : world_(&world) {}

    // The runner of the running world, installing it there first when needed; nullptr without a world.
    static TweenRunner* Current();
    // Installs a runner in `world` unless it already has one.
    static void Install(World& world);

    // Starts playing `tween` at the next step (tweens added during a step wait for the next one).
    void Adopt(TweenPtr tween);
    // Ends a tween that no runner can play (made without a running world), so that awaiting it ends.
    static void Discard(Tween& tween);
    // Advances every playing tween by the frame's scaled or unscaled time, then forgets ended ones.
    void Step();
    void Run() override { Step(); }
    // Ends every tween that involves `object`; returns how many.
    int Kill(const Object* object, Completion completion);
    bool IsTweening(const Object* object) const;
    // Tweens not ended yet (paused ones included), sequences counted once with what is in them.
    int ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    World* GetWorld() const { return world_; }
    // New tweens of this runner's world are made from here.
    TweenPool& Pool() { return pool_; }

private:
    World* world_;
    TweenPool pool_;
    std::vector<TweenPtr> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Engine
