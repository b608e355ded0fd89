#pragma once
// Settings: the game's configuration, read from the shipped "config/settings.json" with an optional
// overlay file merged over it (objects merge key by key, other values replace). Keys are dotted paths
// ("service.baseUrl"). The program checks the settings it knows with Check right after Load, so a
// missing or mistyped setting stops it at start with one sentence naming the key. After that check a
// getter that still finds a setting missing or mistyped throws SettingError naming the key: the
// caller asked for a setting nobody declared.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Engine {

class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a setting must hold, for Check.
enum class SettingType { Text, WholeNumber, Number, TrueOrFalse, Object, List };
enum class SettingNeed { Required, Optional };
struct SettingRule {
    std::string_view key;
    SettingType type;
    SettingNeed need = SettingNeed::Optional;
};

class Settings {
public:
    // Replaces the current settings with `baseFile` plus `overlayFile` (may be empty).
    static Result<> Load(const std::string& baseFile, const std::string& overlayFile);
    // Replaces the current settings with a JSON object text (tests, tools).
    static Result<> LoadText(std::string_view json);
    // Merges a JSON object text over the current settings.
    static Result<> MergeText(std::string_view json);

    // Whether every rule holds: required keys are present and present keys have their type. A "*" part
    // of a key stands for every member of an object or element of a list ("content.slots.*.url"), so
    // settings keyed by name are checked too. The error names the first key that breaks its rule and
    // what it must hold.
    [[nodiscard]] static Result<> Check(std::span<const SettingRule> rules);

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
    // Sets one value from JSON text, creating missing objects on the way (tests). The text is the
    // caller's own: malformed JSON is a programmer error and throws.
    static void SetJson(std::string_view key, std::string_view json);
};

}  // namespace Engine
