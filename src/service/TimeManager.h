#pragma once
// TimeManager: the game clock, whole seconds since 1970-01-01 00:00 on the device's local wall clock
// (Unix seconds plus the time-zone offset). Every timed offer (claim timers, lotto, leaderboard) is
// measured on it. A component of the framework host, created on first use.
//
// The clock is anchored once, at Init: from then on it advances with the game's play time (scaled
// frame time), so it stands still while frames do not run, and it also follows any shift of the
// engine's device clock (tests and the automation driver move that clock instead of the machine's).
// SystemTimeStamp reads the device clock afresh on each call.
//
// Timestamps from the game service are Unix seconds; FromUnixSeconds turns them into game-clock
// seconds on receipt.
#include <cstdint>

#include "engine/core/Component.h"

namespace TorviGame {

class TimeManager : public Engine::Component {
public:
    // The host's time service; added to the host on first use.
    static TimeManager* Instance();

    // Anchors the clock at the device clock now. The boot calls it once, before the claim timers.
    void Init();
    bool IsInitialised() const { return initialised; }

    // The game clock now, in seconds (anchors at first use when Init has not run).
    int64_t TimeStamp();
    // The device clock now, in game-clock seconds, independent of play time.
    static int64_t SystemTimeStamp();
    // Game-clock seconds of a Unix time.
    static int64_t FromUnixSeconds(int64_t unixSeconds);

private:
    bool initialised = false;
    int64_t timeStamp = 0;        // game clock at Init
    double gameTimeAtInit = 0.0;  // play time at Init, seconds
    int64_t shiftAtInit = 0;      // device clock shift at Init, seconds
};

}  // namespace TorviGame
