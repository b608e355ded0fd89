/*
 * Works out the device's language from a setting or the locale variables, and gives the font tag
 * of a language. DeviceLanguage picks one source and passes its text to the name lookup or the
 * locale lookup, which search the same constant table as LanguageTag. For locales and tags,
 * Chinese is settled before that search.
 */
#include "engine/text/SystemLanguage.h"

#include <array>
#include <cstdlib>

#include "engine/core/Settings.h"

namespace Engine {
namespace {
// Each language once: its English name (the setting's form) and its code, which is both the locale's
// language code and fontconfig's tag for it. Chinese has no single code: locales and fonts tell the
// simplified and traditional scripts apart.
struct Language {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;
};
constexpr std::array<Language, 17> kLanguages = {{
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Chinese, "Chinese", ""},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::Polish, "Polish", "pl"},
}};
}  // namespace

// The match is exact, case included: "french" gives Unknown.
SystemLanguage SystemLanguageFromName(const std::string& name) {
    for (const Language& entry : kLanguages)
        if (entry.name == name) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return SystemLanguage::English;
    // "zh_TW.UTF-8" gives the code "zh" and the region "TW"; a bare "zh" has no region and so
    // counts as simplified.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::string region = locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1, 2);
    if (code == "zh")
        return region == "TW" || region == "HK" ? SystemLanguage::ChineseTraditional
                                                : SystemLanguage::ChineseSimplified;
    // Rows without a code are skipped, or a locale such as "_FR", whose code is empty, would match
    // the first Chinese row.
    for (const Language& entry : kLanguages)
        if (!entry.code.empty() && entry.code == code) return entry.language;
    return SystemLanguage::Unknown;
}

std::string_view LanguageTag(SystemLanguage language) {
    // These cases must come before the loop, which would find the Chinese rows and return their
    // empty code.
    if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified) return "zh-cn";
    if (language == SystemLanguage::ChineseTraditional) return "zh-tw";
    for (const Language& entry : kLanguages)
        if (entry.language == language) return entry.code;
    return "";
}

SystemLanguage DeviceLanguage() {
    std::string configured = Settings::GetString("device.language", "");
    // A setting that is present decides alone: a misspelt name gives Unknown and the locale is not
    // consulted.
    if (!configured.empty()) return SystemLanguageFromName(configured);
    // The first variable that is set and not empty wins, even if its language is Unknown: LC_ALL
    // "C" with LANG "fr_FR" gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return SystemLanguageFromLocale(value);
    return SystemLanguage::English;
}

}  // namespace Engine
