#pragma once
// Time: clocks of the frame loop, all in seconds. Game time is scaled by the time scale; real time is
// not. In headless runs and tests real time is the sum of unscaled frame times, so nothing depends on
// the machine's speed.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime();          // scaled length of the current frame
    static float UnscaledDeltaTime();  // unscaled length of the current frame
    static double GameTime();          // scaled seconds since start
    static double UnscaledTime();      // unscaled seconds since start
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 stops game time; negative values are taken as 0
    static int64_t FrameCount();            // frames completed before the current one
    static float FixedDeltaTime();          // length of one physics step (1/50 s by default)
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime();  // game time of the latest fixed step
};

}  // namespace Engine
