#pragma once
// FontProbe: whether the system has a usable font for the letters of a language, asked of fontconfig.
// A font counts when it is scalable (the text renderer draws outlines at any size), its file can be
// read, and fontconfig's coverage of it includes the language's orthography. Which family it belongs
// to does not matter: fontconfig answers every family name with some substitute, so names prove
// nothing, while coverage says whether the letters will show.
//
// Tests may replace the answer with SetOverride; the replacement belongs to the running world and ends
// with it (setting one needs a runtime; without one the real probe answers).
#include <functional>
#include <string_view>

namespace Engine {

class FontProbe {
public:
    // True when an installed font covers the letters of the language named by `languageTag`, in
    // fontconfig's form ("fr", "ru", "zh-cn"; see LanguageTag in engine/text/SystemLanguage.h).
    // An empty tag is covered by nothing.
    static bool CoversLanguage(std::string_view languageTag);
    static void SetOverride(std::function<bool(std::string_view languageTag)> probe);
    static void ClearOverride() { SetOverride(nullptr); }
};

}  // namespace Engine
