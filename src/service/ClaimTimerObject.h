#pragma once
// ClaimTimerObject: one named claim timer on the game clock. It becomes ready `period` seconds after
// its last claim and counts the claims made in a row without a gap of more than two periods (the
// streak) and the claims ever made.
//
// Its three values live in the preference store under "<name>_time_stamp", "<name>_continue_periods"
// and "<name>_trigger_times", survive restarts and are never deleted. The stamp is a 64-bit game-clock
// time: it is stored as an integer while it fits 32 bits and as decimal text beyond that; both read.
//
// Users call Refresh, read IsReady (and ContinuePeriods), and Claim when the reward is taken;
// GetTimeToClaim feeds the countdowns. A clock that went back (the last claim lies in the future)
// re-anchors the timer at now: it waits one period again instead of becoming ready, so moving the
// device clock back and forth pays nothing. Main thread only.
#include <cstdint>
#include <string>

namespace TorviGame {

class TimeManager;

// Whether a claim needs the timer to be ready.
enum class ClaimMode { WhenReady, Force };

class ClaimTimerObject {
public:
    // A timer measured on `clock` (which must outlive it); Init reads or creates its stored values.
    ClaimTimerObject(TimeManager& clock, std::string timerName, int32_t period, bool startAvailable);

    // Reads the stored values; a new timer is stored as ready now (startAvailable) or in one period.
    void Init();
    // Re-reads the stored values and decides IsReady; a broken streak is reset to 0 here.
    void Refresh();
    // Records a claim now, when ready (as of the last Refresh) or forced: restarts the wait, raises the
    // streak and the count. IsReady stays as it was until the next Refresh.
    void Claim(ClaimMode mode);
    // Seconds until ready, never negative.
    int64_t GetTimeToClaim();
    // Seconds since the last claim, at most one period.
    int64_t GetPassedTime();

    bool IsReady() const { return isReady; }
    int32_t ContinuePeriods() const { return continuePeriods; }
    int32_t TriggerTimes() const { return triggerTimes; }
    const std::string& TimerName() const { return timerName; }
    int32_t Period() const { return period; }
    int64_t LastTimeStamp() const { return lastTimeStamp; }

private:
    void StoreTimeStamp(int64_t stamp);

    TimeManager& clock;
    std::string timerName;
    int32_t period;
    bool startAvailable;
    std::string keyTimeStamp;
    std::string keyContinuePeriods;
    std::string keyTriggerTimes;
    int64_t lastTimeStamp = 0;
    bool isReady = false;
    int32_t continuePeriods = 0;
    int32_t triggerTimes = 0;
};

}  // namespace TorviGame
