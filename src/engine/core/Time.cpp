/*
 * Reads and sets the clocks held by the current World, which is looked up on each call; with no
 * world, a spare set that is reset every time takes its place.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {
namespace {
World::Clocks& C() {
    static World::Clocks idle;  // read before any world exists: all zero, whatever was set meanwhile
    World* w = World::Current();
    if (w) return w->Time();
    idle = {};
    return idle;
}
}  // namespace

float Time::DeltaTime() {
    return C().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::GameTime() {
    return C().gameTime;
}
double Time::UnscaledTime() {
    return C().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return C().unscaledTime;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
    return C().frameCount;
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero: 0 or a negative length becomes 0.0001 s, so code may
    // divide by it.
    C().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::FixedTime() {
    return static_cast<float>(C().fixedTime);
}

}  // namespace Engine
