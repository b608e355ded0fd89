// The font probe against the machine's real fontconfig: a language counts when an installed font
// covers its letters, whichever family that font belongs to.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/FontProbe.h"
#include "engine/text/SystemLanguage.h"
#include "support/PinnedFonts.h"

using Engine::FontProbe;
using Engine::SystemLanguage;

TEST(FontProbeIntegrationTest, TheSystemFontsCoverTheLatinAndCyrillicLanguages) {
    // A stock machine resolves every family name to DejaVu Sans; its coverage is what counts.
    for (SystemLanguage language : {SystemLanguage::French, SystemLanguage::German, SystemLanguage::Russian,
                                    SystemLanguage::Spanish, SystemLanguage::Portuguese})
        EXPECT_TRUE(FontProbe::CoversLanguage(Engine::LanguageTag(language)))
            << Engine::LanguageTag(language);
    EXPECT_FALSE(FontProbe::CoversLanguage("")) << "no language, no font";
}

TEST(FontProbeIntegrationTest, WithOnlyDejaVuInstalledTheLettersItLacksAreNotCovered) {
    PinnedFonts fonts;
    ASSERT_TRUE(fonts.Active()) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    struct Case {
        SystemLanguage language;
        bool covered;
    };
    const Case cases[] = {
        {SystemLanguage::French, true},
        {SystemLanguage::German, true},
        {SystemLanguage::Russian, true},
        {SystemLanguage::Turkish, true},
        {SystemLanguage::Thai, false},
        {SystemLanguage::Japanese, false},
        {SystemLanguage::ChineseSimplified, false},
        {SystemLanguage::ChineseTraditional, false},
        {SystemLanguage::Korean, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontProbe::CoversLanguage(Engine::LanguageTag(c.language)), c.covered)
            << Engine::LanguageTag(c.language);
}
