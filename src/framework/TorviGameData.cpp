/*
 * Turns the framework's JSON settings into a TorviGameData and serves it through the resource
 * cache. ReadResource builds a new object and gathers the errors of all fields in one ReadContext,
 * while Instance fetches by the fixed path and returns a pointer the caller does not own. Init has
 * to follow the load, as in the framework's boot, because the plug-in settings are filled in only
 * there.
 */
#include "framework/TorviGameData.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"

namespace TorviGame {
namespace {
constexpr const char* kResourcePath = "GameData/TorviGameData";

// Clips by resource path; the clip loader logs each missing file, which is then left out.
void ReadClipList(const Engine::Json& json, const char* field,
                  std::vector<std::shared_ptr<Engine::AudioClip>>& out, Engine::ReadContext& ctx) {
    const Engine::Json* list = Engine::JsonFind(json, field);
    // An absent list is no error and leaves `out` as it was.
    if (!list) return;
    if (!list->is_array()) return ctx.Error(field, "expected a list of audio clip resource paths");
    for (const auto& item : *list) {
        if (!item.is_string()) {
            ctx.Error(field, "expected an audio clip resource path");
            // The loop goes on, so one load reports every bad item.
            continue;
        }
        if (auto clip = Engine::AudioClip::LoadResource(item.get<std::string>())) out.push_back(clip);
    }
}
}  // namespace

std::shared_ptr<TorviGameData> TorviGameData::LoadResource(const std::string& path) {
    return Engine::Resources::Load<TorviGameData>(path);
}

std::shared_ptr<TorviGameData> TorviGameData::ReadResource(const std::string& path) {
    auto text = Engine::TextAsset::ReadResource(path);
    if (!text) return nullptr;
    Engine::Result<Engine::Json> parsed = Engine::ParseJson(text->Text());
    if (!parsed || !parsed->is_object()) {
        // The parser's reason is added only when parsing failed; valid JSON of another kind, such
        // as an array, has none.
        Engine::Log::Error("framework settings \"" + path + "\" is not a JSON object" +
                           (parsed ? std::string() : ": " + parsed.error));
        return nullptr;
    }
    const Engine::Json& json = *parsed;
    auto data = std::make_shared<TorviGameData>();
    Engine::ReadContext ctx;
    ctx.where = "framework settings " + path;
    ReadClipList(json, "toneAudioClipList", data->toneAudioClipList, ctx);
    ReadClipList(json, "musicAudioClipList", data->musicAudioClipList, ctx);
    if (const Engine::Json* sprites = Engine::JsonFind(json, "spriteCollectionConfig")) {
        ctx.field = "spriteCollectionConfig";
        Engine::ReadValue(*sprites, data->spriteCollectionConfig, ctx);
    }
    // Checked after all fields, so a single load logs every problem; the partly filled object is
    // then dropped.
    if (ctx.errors > 0) return nullptr;
    return data;
}

TorviGameData* TorviGameData::Instance() {
    return LoadResource(kResourcePath).get();  // the world's resource cache keeps it
}

bool TorviGameData::Init() {
    pluginManagerConfig = PluginManagerConfig::FromSettings();
    return spriteCollectionConfig.Init();
}

void TorviGameData::Reset() {
    // Pointers taken from Instance earlier do not keep the asset alive; fetch a new one after
    // this.
    Engine::Resources::Unload(kResourcePath);
}

}  // namespace TorviGame
