#include "engine/text/SystemLanguage.h"

#include <cstdlib>
#include <map>

#include "engine/core/Settings.h"

namespace Engine {

SystemLanguage SystemLanguageFromName(const std::string& name) {
    static const std::map<std::string, SystemLanguage> names = {
        {"English", SystemLanguage::English},
        {"Chinese", SystemLanguage::Chinese},
        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional},
        {"French", SystemLanguage::French},
        {"German", SystemLanguage::German},
        {"Italian", SystemLanguage::Italian},
        {"Russian", SystemLanguage::Russian},
        {"Spanish", SystemLanguage::Spanish},
        {"Portuguese", SystemLanguage::Portuguese},
        {"Thai", SystemLanguage::Thai},
        {"Turkish", SystemLanguage::Turkish},
        {"Japanese", SystemLanguage::Japanese},
        {"Korean", SystemLanguage::Korean},
        {"Arabic", SystemLanguage::Arabic},
        {"Dutch", SystemLanguage::Dutch},
        {"Polish", SystemLanguage::Polish},
    };
    auto it = names.find(name);
    return it == names.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return SystemLanguage::English;
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::string region = locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1, 2);
    if (code == "zh")
        return region == "TW" || region == "HK" ? SystemLanguage::ChineseTraditional
                                                : SystemLanguage::ChineseSimplified;
    static const std::map<std::string, SystemLanguage> codes = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian},    {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"th", SystemLanguage::Thai},    {"tr", SystemLanguage::Turkish},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},  {"ar", SystemLanguage::Arabic},
        {"nl", SystemLanguage::Dutch},      {"pl", SystemLanguage::Polish},
    };
    auto it = codes.find(code);
    return it == codes.end() ? SystemLanguage::Unknown : it->second;
}

std::string_view LanguageTag(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "";
        case SystemLanguage::English:
            return "en";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "zh-cn";
        case SystemLanguage::ChineseTraditional:
            return "zh-tw";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Turkish:
            return "tr";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Korean:
            return "ko";
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::Dutch:
            return "nl";
        case SystemLanguage::Polish:
            return "pl";
    }
    return "";
}

SystemLanguage DeviceLanguage() {
    std::string configured = Settings::GetString("device.language", "");
    if (!configured.empty()) return SystemLanguageFromName(configured);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return SystemLanguageFromLocale(value);
    return SystemLanguage::English;
}

}  // namespace Engine
