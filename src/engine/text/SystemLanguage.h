#pragma once
// SystemLanguage: the device's language. On the desktop it comes from the setting "device.language"
// when present (an English name such as "French"), else from LC_ALL / LC_MESSAGES / LANG.
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Russian,
    Spanish,
    Portuguese,
    Thai,
    Turkish,
    Japanese,
    Korean,
    Arabic,
    Dutch,
    Polish
};

SystemLanguage DeviceLanguage();
// "French" -> French; unknown names -> Unknown.
SystemLanguage SystemLanguageFromName(const std::string& name);
// "fr_FR.UTF-8" -> French, "zh_TW" -> ChineseTraditional, "C" -> English.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);
// The language's tag as fontconfig names orthographies: French -> "fr", ChineseSimplified and
// Chinese -> "zh-cn", ChineseTraditional -> "zh-tw"; Unknown -> "".
std::string_view LanguageTag(SystemLanguage language);

}  // namespace Engine
