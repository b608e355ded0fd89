#include "engine/core/Runtime.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"

namespace Engine {

Runtime::Runtime() : world_(std::make_unique<World>()) {}

Runtime::~Runtime() {
    Scenes::Reset();  // staged background loads go first, while the world they registered with exists
    world_.reset();
    Resources::Clear();
}

void Runtime::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) world_->Frame(frameTime);
}

int Runtime::Advance(float seconds, float frameTime) {
    int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    Step(frames, frameTime);
    return frames;
}

}  // namespace Engine
