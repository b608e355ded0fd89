/*
 * Reads the system clock and adds an offset kept in the running world, with a missing offset
 * counting as zero.
 */
#include "engine/core/Clock.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace Engine {
namespace {
// How far the running world has moved its device clock.
struct ClockShift : WorldSystem {
    int64_t milliseconds = 0;
};

int64_t ShiftMilliseconds() {
    const ClockShift* shift = World::Find<ClockShift>();
    return shift ? shift->milliseconds : 0;
}
}  // namespace

int64_t Clock::NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + ShiftMilliseconds();
}
int64_t Clock::NowSeconds() {
    return NowMilliseconds() / 1000;
}
void Clock::Shift(int64_t seconds) {
    World::Running().Need<ClockShift>().milliseconds += seconds * 1000;
}
int64_t Clock::ShiftSeconds() {
    // Gives back exactly what was added up, because Shift stores whole seconds: Shift(90) stores
    // 90000 and this returns 90.
    return ShiftMilliseconds() / 1000;
}
void Clock::ResetShift() {
    if (World* world = World::Current()) world->Remove<ClockShift>();
}

}  // namespace Engine
