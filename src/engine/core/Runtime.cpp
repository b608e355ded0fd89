/*
 * Owns the World and drives its frames with the caller's frame time.
 */
#include "engine/core/Runtime.h"

#include <cmath>

namespace Engine {

Runtime::Runtime() : world_(std::make_unique<World>()) {}

Runtime::~Runtime() = default;

void Runtime::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) world_->Frame(frameTime);
}

int Runtime::Advance(float seconds, float frameTime) {
    // Absorbs float rounding: a quotient of 30.00001 gives 30 frames, not 31.
    int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    Step(frames, frameTime);
    return frames;
}

}  // namespace Engine
