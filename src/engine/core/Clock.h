#pragma once
// Clock: the device's wall clock. Every wall-clock read of the game goes through here so that tests
// and the automation driver can move it (Shift) without touching the machine's clock. The shift
// belongs to the running world (a new runtime starts unshifted; shifting needs a runtime); without
// one the clock reads the machine's. Main thread only.
#include <cstdint>

namespace Engine {

class Clock {
public:
    // Whole seconds since 1970-01-01 UTC on the (shifted) device clock.
    static int64_t NowSeconds();
    // Milliseconds since 1970-01-01 UTC on the (shifted) device clock.
    static int64_t NowMilliseconds();
    // Moves the running world's device clock by `seconds` (may be negative); shifts add up.
    static void Shift(int64_t seconds);
    static int64_t ShiftSeconds();
    static void ResetShift();
};

}  // namespace Engine
