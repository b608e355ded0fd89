/*
 * Picks a text language and answers key lookups from two maps, the chosen language's texts and
 * English behind them. Init and ManualSetLanguage set the device language and call ReadData, which
 * narrows it to a language type and then loads the JSON files. GetText runs Init by itself when
 * the world has no instance yet, so no earlier call is required; an earlier ManualSetLanguage has
 * already created the instance, so its choice stands.
 */
#include "framework/LTLocalization.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/FontProbe.h"

namespace TorviGame {

using Engine::SystemLanguage;

const char* LanguageTypeName(LanguageType type) {
    // Indexed by the enum's value and also used as the resource name, so the order must follow
    // LanguageType: CN is 1 and reads LTLocalization/CN.
    static const char* names[] = {"EN", "CN", "FR", "GE", "IT", "RU", "SP", "PT", "TA", "TK"};
    int i = static_cast<int>(type);
    return i >= 0 && i < 10 ? names[i] : "EN";
}

namespace {
// The language type of the device language's texts, before asking for a font.
LanguageType TextsOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return LanguageType::CN;
        case SystemLanguage::French:
            return LanguageType::FR;
        case SystemLanguage::German:
            return LanguageType::GE;
        case SystemLanguage::Italian:
            return LanguageType::IT;
        case SystemLanguage::Russian:
            return LanguageType::RU;
        case SystemLanguage::Spanish:
            return LanguageType::SP;
        case SystemLanguage::Portuguese:
            return LanguageType::PT;
        case SystemLanguage::Thai:
            return LanguageType::TA;
        case SystemLanguage::Turkish:
            return LanguageType::TK;
        default:
            return LanguageType::EN;
    }
}
}  // namespace

LanguageType LTLocalization::GetLanguageAB(SystemLanguage language) {
    LanguageType texts = TextsOf(language);
    // English returns before the font probe, both as a device language and as the answer for
    // languages without texts.
    if (texts == LanguageType::EN) return texts;
    if (!Engine::FontProbe::CoversLanguage(Engine::LanguageTag(language))) {
        Engine::Log::Info(std::string("no installed font covers the letters of language \"") +
                          std::string(Engine::LanguageTag(language)) +
                          "\"; texts stay in English (install a font for it, e.g. from fonts-noto)");
        return LanguageType::EN;
    }
    return texts;
}

namespace {
// A language file as key -> text; values that are not strings are kept as their JSON text.
bool ReadTexts(const std::string& path, std::unordered_map<std::string, std::string>& out) {
    std::string file = Engine::Resources::FindFile(path, {".json", "", ".txt"});
    if (file.empty()) return false;
    auto asset = Engine::TextAsset::ReadResource(path);
    if (!asset) return false;
    // With exceptions off, bad syntax gives a discarded value, which is handled below like a wrong
    // top-level type.
    auto json = nlohmann::json::parse(asset->Text(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Error("language file " + path + " is not a JSON object");
        return false;
    }
    // Cleared only once the file has parsed as an object, so on failure the caller's map is as it
    // was.
    out.clear();
    for (auto& [key, value] : json.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}
}  // namespace

void LTLocalization::ReadData() {
    LanguageType t = GetLanguageAB(language);
    languageType = t;
    std::string path = std::string("LTLocalization/") + LanguageTypeName(t);
    // Read into a local map: when neither file can be read, textData keeps the texts it had
    // before.
    std::unordered_map<std::string, std::string> texts;
    if (!ReadTexts(path, texts) && !ReadTexts("LTLocalization/EN", texts)) {
        Engine::Log::Error("未检测到语言配置文件");
    } else {
        textData = std::move(texts);
    }
    // ReadTexts leaves its map alone on failure, so entries from an earlier read would linger
    // without this. With English chosen the map stays empty, since textData is then read from the
    // English file itself.
    defaultTextData.clear();
    if (t != LanguageType::EN) ReadTexts("LTLocalization/EN", defaultTextData);
}

LTLocalization* LTLocalization::EnsureInstance() {
    return &Engine::World::Running().Need<LTLocalization>();
}

LanguageType LTLocalization::CurrentLanguageType() {
    const LTLocalization* self = Engine::World::Find<LTLocalization>();
    return self ? self->languageType : LanguageType::EN;
}

void LTLocalization::Init() {
    LTLocalization* self = EnsureInstance();
    self->language = Engine::DeviceLanguage();
    self->ReadData();
}

std::string LTLocalization::GetText(const std::string& key) {
    const LTLocalization* self = Engine::World::Find<LTLocalization>();
    if (!self) {
        Init();
        self = Engine::World::Find<LTLocalization>();
    }
    // A key missing from the chosen language falls to English, and one missing from both comes
    // back marked: title gives [NoDefine]title.
    if (auto it = self->textData.find(key); it != self->textData.end()) return it->second;
    if (auto it = self->defaultTextData.find(key); it != self->defaultTextData.end()) return it->second;
    return "[NoDefine]" + key;
}

void LTLocalization::ManualSetLanguage(SystemLanguage language) {
    LTLocalization* self = EnsureInstance();
    self->language = language;
    self->ReadData();
}

}  // namespace TorviGame
