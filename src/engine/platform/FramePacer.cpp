/*
 * Sleeps until a due time that moves on by one period per call, then measures how long the whole
 * frame took.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

#include "engine/core/App.h"

namespace Engine {

namespace {
constexpr float kMaxFrameSeconds = 0.1f;
}

float FramePacer::Wait() {
    const int rate = App::TargetFrameRate();
    if (!started_) {
        started_ = true;
        last_ = due_ = Clock::now();
    }
    if (rate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // Counts from the last due time and not from now, so sleeping a little too long in one
        // frame shortens the next instead of adding up.
        due_ += period;
        const auto now = Clock::now();
        if (due_ > now)
            std::this_thread::sleep_until(due_);
        else if (now - due_ > period)
            due_ = now;  // fell behind by more than a frame: do not rush to catch up
    }
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0f, kMaxFrameSeconds);
}

}  // namespace Engine
