#pragma once
// RemoteData: the remote settings that tune the interstitials (show chances in percent per
// placement) and switch the dollar features on. Each value is kept under its own preference key, so
// the values of the previous run hold until a fetch succeeds; a failed fetch changes nothing.
#include <cstdint>
#include <functional>
#include <string>

struct RemoteData {
    int32_t banner = 0;
    int32_t start = 0;
    int32_t middle = 100;
    int32_t end = 100;
    int32_t cbi = 0;
    int32_t cbr = 0;
    int32_t androidDollarUI = 0;
    int32_t iosDollarUI = 0;

    // The stored values; a key never stored gives the value before any fetch (above).
    static RemoteData FromPreferences();
    // The values of a successful fetch: each read by its remote key with its remote default.
    static RemoteData FromRemote(const std::function<int(const std::string& key, int fallback)>& read);
    // Stores every value under its preference key.
    void Save() const;
};
