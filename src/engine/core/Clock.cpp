/*
 * Adds one process-wide offset, kept in milliseconds, to the system clock; seconds are derived
 * from the shifted milliseconds, so a Shift moves both readings together.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace Engine {
namespace {
int64_t shiftMs = 0;
}

int64_t Clock::NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + shiftMs;
}
int64_t Clock::NowSeconds() {
    return NowMilliseconds() / 1000;
}
void Clock::Shift(int64_t seconds) {
    shiftMs += seconds * 1000;
}
int64_t Clock::ShiftSeconds() {
    return shiftMs / 1000;
}
void Clock::ResetShift() {
    shiftMs = 0;
}

}  // namespace Engine
