#pragma once
// FramePacer: keeps a windowed loop at App::TargetFrameRate() (0 or less: as fast as it goes). Uses the
// monotonic clock, not the device clock, so shifting the device clock in tests never disturbs frame timing.
#include <chrono>

namespace Engine {

class FramePacer {
public:
    // Sleeps until the next frame is due and returns the seconds since the previous call, clamped to
    // [0, 0.1] so a stall never turns into a huge game step.
    float Wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace Engine
