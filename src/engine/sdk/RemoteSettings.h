#pragma once
// RemoteSettings: the desktop stand-in for the phone's remote-settings service, a component on the
// object that owns the game's facade. A fetch completes after "sdk.remote.fetchSeconds" of unscaled
// time with the outcome "sdk.remote.outcome" ("success" or "failure"); a successful fetch makes the
// whole numbers of "sdk.remote.values" the fetched values. Reading a key that the last successful
// fetch did not bring gives the caller's default, as does every read before one.
// Tests and the driver change the values, the delay and the outcome of later fetches.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class RemoteSettings : public Component {
public:
    void Awake() override;
    void Update() override;

    // Runs once per completed fetch, with whether it succeeded.
    std::function<void(bool success)> onCompleted;
    // Starts a fetch; one already running is not restarted.
    void FetchAndActivate();
    int GetInt(const std::string& key, int fallback) const;

    // --- steering and reading (tests, driver) ---
    bool Fetching() const { return fetching_; }
    int Fetches() const { return fetches_; }
    bool LastSucceeded() const { return lastSucceeded_; }
    const std::map<std::string, int>& Fetched() const { return fetched_; }
    std::map<std::string, int> served;  // what the next successful fetch brings
    float fetchSeconds = 0.5f;
    bool succeed = true;

private:
    std::map<std::string, int> fetched_;
    bool fetching_ = false, lastSucceeded_ = false;
    float secondsLeft_ = 0;
    int fetches_ = 0;
};

}  // namespace Engine
