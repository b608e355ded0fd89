#pragma once
// FrameClocks: the time of one World — what Time (engine/core/Time.h) reports and routine waits
// compare against.
#include <cstdint>

namespace Engine {

struct FrameClocks {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
    double gameTime = 0, unscaledTime = 0, fixedTime = 0, fixedAccumulator = 0;
    int64_t frameCount = 0;
};

}  // namespace Engine
