#include "service/TimeManager.h"

#include <cmath>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "framework/TorviGameFramework.h"

namespace TorviGame {
namespace {
// Seconds the local wall clock is ahead of UTC at the Unix time `unixSeconds`.
int64_t LocalOffsetAt(int64_t unixSeconds) {
    std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return local.tm_gmtoff;
}
}  // namespace

TimeManager* TimeManager::Instance() {
    Engine::SceneObject* host = TorviGameFramework::Instance()->GetSceneObject();
    if (auto* found = host->GetComponent<TimeManager>()) return found;
    return host->AddComponent<TimeManager>();
}

void TimeManager::Init() {
    timeStamp = SystemTimeStamp();
    gameTimeAtInit = Engine::Time::GameTime();
    shiftAtInit = Engine::Clock::ShiftSeconds();
    initialised = true;
}

int64_t TimeManager::TimeStamp() {
    if (!initialised) Init();
    auto played = static_cast<int64_t>(std::trunc(Engine::Time::GameTime() - gameTimeAtInit));
    return timeStamp + played + (Engine::Clock::ShiftSeconds() - shiftAtInit);
}

int64_t TimeManager::SystemTimeStamp() {
    // Halves round to the even neighbour, as the seconds of the device clock always have.
    double seconds = static_cast<double>(Engine::Clock::NowMilliseconds()) / 1000.0;
    auto unixSeconds = static_cast<int64_t>(std::nearbyint(seconds));
    return FromUnixSeconds(unixSeconds);
}

int64_t TimeManager::FromUnixSeconds(int64_t unixSeconds) {
    return unixSeconds + LocalOffsetAt(unixSeconds);
}

}  // namespace TorviGame
