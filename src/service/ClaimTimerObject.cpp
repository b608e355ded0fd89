#include "service/ClaimTimerObject.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "service/TimeManager.h"

namespace TorviGame {
namespace {

std::optional<int64_t> ReadSeconds(const std::string& key) {
    switch (Engine::Prefs::TypeOf(key)) {
        case Engine::PreferenceType::Int:
            return Engine::Prefs::GetInt(key);
        case Engine::PreferenceType::String: {
            std::string text = Engine::Prefs::GetString(key);
            int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
            Engine::Log::Warning("claim timer: \"" + key + "\" holds \"" + text +
                                 "\", which is not a time; the timer starts anew");
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

void Store(const std::string& key, int32_t value) {
    // A change that is not stored was logged by Prefs; the session goes on with the value in memory.
    (void)Engine::Prefs::SetInt(key, value);
}

}  // namespace

ClaimTimerObject::ClaimTimerObject(TimeManager& clock, std::string timerName, int32_t period,
                                   bool startAvailable)
    : clock(clock), timerName(std::move(timerName)), period(period), startAvailable(startAvailable) {}

void ClaimTimerObject::StoreTimeStamp(int64_t stamp) {
    lastTimeStamp = stamp;
    if (stamp >= std::numeric_limits<int32_t>::min() && stamp <= std::numeric_limits<int32_t>::max())
        (void)Engine::Prefs::SetInt(keyTimeStamp, static_cast<int32_t>(stamp));
    else
        (void)Engine::Prefs::SetString(keyTimeStamp, std::to_string(stamp));
}

void ClaimTimerObject::Init() {
    keyTimeStamp = timerName + "_time_stamp";
    keyContinuePeriods = timerName + "_continue_periods";
    keyTriggerTimes = timerName + "_trigger_times";
    int64_t now = clock.TimeStamp();
    if (std::optional<int64_t> stored = ReadSeconds(keyTimeStamp))
        lastTimeStamp = *stored;
    else
        StoreTimeStamp(startAvailable ? now - period : now);
    if (!Engine::Prefs::HasKey(keyContinuePeriods)) Store(keyContinuePeriods, 0);
    if (!Engine::Prefs::HasKey(keyTriggerTimes)) Store(keyTriggerTimes, 0);
    continuePeriods = Engine::Prefs::GetInt(keyContinuePeriods, 0);
    triggerTimes = Engine::Prefs::GetInt(keyTriggerTimes, 0);
}

void ClaimTimerObject::Refresh() {
    int64_t now = clock.TimeStamp();
    lastTimeStamp = ReadSeconds(keyTimeStamp).value_or(0);
    int64_t elapsed = now - lastTimeStamp;
    if (elapsed < 0) {
        // The clock went back: wait a period from now rather than pay out at once.
        StoreTimeStamp(now);
        isReady = false;
        return;
    }
    isReady = elapsed >= period;
    if (!isReady) return;
    if (elapsed > 2 * static_cast<int64_t>(period)) {
        continuePeriods = 0;
        Store(keyContinuePeriods, 0);
    } else {
        continuePeriods = Engine::Prefs::GetInt(keyContinuePeriods, 0);
    }
    triggerTimes = Engine::Prefs::GetInt(keyTriggerTimes, 0);
}

void ClaimTimerObject::Claim(ClaimMode mode) {
    if (!isReady && mode != ClaimMode::Force) return;
    StoreTimeStamp(clock.TimeStamp());
    Store(keyContinuePeriods, ++continuePeriods);
    Store(keyTriggerTimes, ++triggerTimes);
}

int64_t ClaimTimerObject::GetTimeToClaim() {
    int64_t now = clock.TimeStamp();
    if (now < lastTimeStamp) return period;  // the clock went back: the next Refresh restarts the wait
    int64_t left = lastTimeStamp + period - now;
    return left > 0 ? left : 0;
}

int64_t ClaimTimerObject::GetPassedTime() {
    int64_t now = clock.TimeStamp();
    if (lastTimeStamp + period - now <= 0) return period;
    return now > lastTimeStamp ? now - lastTimeStamp : 0;
}

}  // namespace TorviGame
