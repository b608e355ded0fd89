#pragma once
// Runtime: one running engine — the World with its scenes, the registered types and the frame clock.
// The program creates one for its main loop; tests create one per test and step frames explicitly
// with a fixed frame time, so nothing depends on the wall clock. Destroying it tears every scene
// down with its callbacks and then destroys the world's systems in reverse order of adding (renderer,
// input, registries, loaded resources, registered scenes...): the next runtime starts from nothing.
#include <memory>

#include "engine/core/World.h"

namespace Engine {

class Runtime {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& GetWorld() { return *world_; }
    TypeRegistry& Types() { return world_->Types(); }
    // Runs `frames` frames of `frameTime` seconds each.
    void Step(int frames = 1, float frameTime = kFrameTime);
    // Runs whole frames until at least `seconds` of unscaled time have passed; returns the frames run.
    int Advance(float seconds, float frameTime = kFrameTime);

private:
    std::unique_ptr<World> world_;
};

}  // namespace Engine
