#pragma once
// LTLocalization: the texts of the device language, with English as the fallback. Texts live in the
// JSON resources "LTLocalization/<LanguageType name>" (one object: key -> text). A language is only
// chosen when an installed font covers its letters (engine/text/FontProbe.h); otherwise the game
// stays in English. The chosen language and its texts are a system of the running world: a new runtime
// reads them afresh.
#include <string>
#include <unordered_map>

#include "engine/core/WorldSystem.h"
#include "engine/text/SystemLanguage.h"

namespace TorviGame {

enum class LanguageType : int32_t {
    EN = 0,
    CN = 1,
    FR = 2,
    GE = 3,
    IT = 4,
    RU = 5,
    SP = 6,
    PT = 7,
    TA = 8,
    TK = 9
};
const char* LanguageTypeName(LanguageType type);

class LTLocalization : public Engine::WorldSystem {
public:
    // Reads the device language's texts into the running world (throws without a runtime).
    static void Init();
    static std::string GetText(const std::string& key);
    static void ManualSetLanguage(Engine::SystemLanguage language);
    // The texts for a device language: its own language type when an installed font covers its
    // letters, else EN. Languages without texts of their own are EN.
    static LanguageType GetLanguageAB(Engine::SystemLanguage language);
    // The language of the texts read; EN before any (or without a runtime).
    static LanguageType CurrentLanguageType();

    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    std::unordered_map<std::string, std::string> textData;
    std::unordered_map<std::string, std::string> defaultTextData;

private:
    void ReadData();
    static LTLocalization* EnsureInstance();
    LanguageType languageType = LanguageType::EN;
};

}  // namespace TorviGame
