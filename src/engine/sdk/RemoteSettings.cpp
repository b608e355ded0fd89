/*
 * Plays a remote fetch as a countdown between two value maps: the scripted one that Awake fills
 * from the settings, and the fetched one that GetInt reads. Only a successful completion in Update
 * copies the first into the second.
 */
#include "engine/sdk/RemoteSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace Engine {

void RemoteSettings::Awake() {
    fetchSeconds = std::max(0.0f, Settings::GetFloat("sdk.remote.fetchSeconds", fetchSeconds));
    const std::string outcome = Settings::GetString("sdk.remote.outcome", "success");
    if (outcome != "success" && outcome != "failure")
        Log::Warning("remote settings: outcome \"" + outcome +
                     "\" is neither success nor failure; fetches succeed");
    succeed = outcome != "failure";
    if (!Settings::Has("sdk.remote.values")) return;
    // With exceptions off, malformed text gives a discarded value, which is no object, so nothing
    // is added.
    nlohmann::json values = nlohmann::json::parse(Settings::GetJson("sdk.remote.values"), nullptr, false);
    if (!values.is_object()) return;
    for (auto& [key, value] : values.items())
        if (value.is_number_integer())
            served[key] = value.get<int>();
        else
            Log::Warning("remote settings: \"" + key + "\" is not a whole number; not served");
}

void RemoteSettings::FetchAndActivate() {
    if (fetching_) return;
    fetching_ = true;
    secondsLeft_ = fetchSeconds;
}

void RemoteSettings::Update() {
    if (!fetching_) return;
    secondsLeft_ -= Time::UnscaledDeltaTime();
    if (secondsLeft_ > 0) return;
    fetching_ = false;
    ++fetches_;
    // The outcome is read at completion, so changing it during a fetch still counts.
    lastSucceeded_ = succeed;
    // Replaces the whole map, so keys no longer served disappear; a failure keeps the earlier
    // values.
    if (succeed) fetched_ = served;
    // Runs last, so the callback can read the new values or start another fetch.
    if (onCompleted) onCompleted(succeed);
}

int RemoteSettings::GetInt(const std::string& key, int fallback) const {
    auto found = fetched_.find(key);
    return found != fetched_.end() ? found->second : fallback;
}

}  // namespace Engine
