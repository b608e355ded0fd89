// A settings overlay (the --config file) merged over the shipped settings, then every shipped key
// read as each kind; a wrong type is a SettingError naming the key, and nothing else may go wrong.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"

namespace {
std::string shipped;
std::vector<std::string> keys;

void CollectKeys(const nlohmann::json& object, const std::string& prefix) {
    for (const auto& [name, value] : object.items()) {
        keys.push_back(prefix + name);
        if (value.is_object()) CollectKeys(value, prefix + name + ".");
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    (void)Engine::Files::ReadText(TORVI_SOURCE_DIR "/config/settings.json", shipped);
    CollectKeys(nlohmann::json::parse(shipped), "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)Engine::Settings::LoadText(shipped);
    if (!Engine::Settings::MergeText(Fuzz::Text(data, size))) return 0;
    for (const std::string& key : keys) {
        try {
            Engine::Settings::GetJson(key);
            Engine::Settings::GetString(key, "");
            Engine::Settings::GetInt(key, 0);
            Engine::Settings::GetFloat(key, 0.0f);
            Engine::Settings::GetBool(key, false);
        } catch (const Engine::SettingError&) {
        }
    }
    Fuzz::EndRun();
    return 0;
}
