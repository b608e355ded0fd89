#pragma once
// Settings: the game's configuration, read from the shipped "config/settings.json" with an optional
// overlay file merged over it (objects merge key by key, other values replace). Keys are dotted paths
// ("service.baseUrl"). A required setting that is missing or of the wrong type throws SettingError
// whose message names the key, so a broken configuration stops with a clear sentence.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Engine {

class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Replaces the current settings with `baseFile` plus `overlayFile` (may be empty).
    static Result<> Load(const std::string& baseFile, const std::string& overlayFile);
    // Replaces the current settings with a JSON object text (tests, tools).
    static Result<> LoadText(std::string_view json);
    // Merges a JSON object text over the current settings.
    static Result<> MergeText(std::string_view json);

    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback);
    static int GetInt(std::string_view key, int fallback);
    static float GetFloat(std::string_view key, float fallback);
    static bool GetBool(std::string_view key, bool fallback);
    // The JSON text of any value (objects and arrays included); throws when missing.
    static std::string GetJson(std::string_view key);
    // Sets one value from JSON text, creating missing objects on the way (driver, tests).
    static void SetJson(std::string_view key, std::string_view json);
};

}  // namespace Engine
