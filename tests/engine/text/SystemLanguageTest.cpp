// The device language from the setting's name or the locale, and its tag for the font probe.
#include "engine/text/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>

using Engine::SystemLanguage;

TEST(SystemLanguageTest, LocalesNamesAndTags) {
    struct Case {
        std::string locale;
        SystemLanguage language;
        std::string tag;
    };
    // The encoding after the dot and the modifier after "@" do not matter. The region decides only
    // between the Chinese scripts here: CN gives simplified, TW and HK traditional. "C" and an
    // empty locale fall back to English, but an unrecognised language gives Unknown with an empty
    // tag.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French, "fr"},
        {"de_AT", SystemLanguage::German, "de"},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese, "pt"},
        {"ru", SystemLanguage::Russian, "ru"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh-cn"},
        {"zh_TW", SystemLanguage::ChineseTraditional, "zh-tw"},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional, "zh-tw"},
        {"th_TH@calendar", SystemLanguage::Thai, "th"},
        {"C", SystemLanguage::English, "en"},
        {"C.UTF-8", SystemLanguage::English, "en"},
        {"", SystemLanguage::English, "en"},
        {"xx_YY", SystemLanguage::Unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language);
        EXPECT_EQ(Engine::LanguageTag(c.language), c.tag);
    }
    EXPECT_EQ(Engine::SystemLanguageFromName("French"), SystemLanguage::French);
    EXPECT_EQ(Engine::SystemLanguageFromName("ChineseTraditional"), SystemLanguage::ChineseTraditional);
    // An unrecognised name gives Unknown and does not fall back to English as an empty locale
    // does.
    EXPECT_EQ(Engine::SystemLanguageFromName("Klingon"), SystemLanguage::Unknown);
    // Plain Chinese shares its tag with the simplified script, so a tag does not lead back to a
    // single language.
    EXPECT_EQ(Engine::LanguageTag(SystemLanguage::Chinese), "zh-cn");
}
