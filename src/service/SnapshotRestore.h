#pragma once
// SnapshotRestore: whether the records are being replaced by the service's storage snapshot right
// now. The wallet setters announce the changes a restore makes as they announce any other; listeners
// that count the player's own gains (the leaderboard's score) ask here and skip them.
//
// Lifetime: a system of the running world, created by the first Scope. Main thread only.
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

class SnapshotRestore : public Engine::WorldSystem {
public:
    // Marks a restore for its lifetime.
    class Scope {
    public:
        Scope() : restore_(Engine::World::Running().Need<SnapshotRestore>()) { ++restore_.depth_; }
        ~Scope() { --restore_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SnapshotRestore& restore_;
    };

    // True while a Scope of the running world is alive.
    static bool Active() {
        const SnapshotRestore* restore = Engine::World::Find<SnapshotRestore>();
        return restore && restore->depth_ > 0;
    }

private:
    int depth_ = 0;
};
