// LTLocalization with the real font probe: the shipped languages are chosen on a stock machine, and a
// language no installed font can show stays English.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/LTLocalization.h"
#include "support/EngineFixture.h"
#include "support/PinnedFonts.h"

using namespace TorviGame;
using Engine::SystemLanguage;

namespace {
// Leaves the font probe as it is, so results depend on the machine's fonts. Text files exist for
// English, French and German only.
class LTLocalizationIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteData("LTLocalization/EN.json", R"({"1000":"Quit?"})");
        WriteData("LTLocalization/FR.json", R"({"1000":"Quitter ?"})");
        WriteData("LTLocalization/GE.json", R"({"1000":"Beenden?"})");
    }
};
}  // namespace

TEST_F(LTLocalizationIntegrationTest, ShippedLanguagesAreChosenWithTheSystemFonts) {
    // The switch takes effect at once: the next GetText() answers in the new language without a
    // call to Init().
    LTLocalization::ManualSetLanguage(SystemLanguage::French);
    EXPECT_EQ(LTLocalization::CurrentLanguageType(), LanguageType::FR);
    EXPECT_EQ(LTLocalization::GetText("1000"), "Quitter ?");
    LTLocalization::ManualSetLanguage(SystemLanguage::German);
    EXPECT_EQ(LTLocalization::GetText("1000"), "Beenden?");
}

TEST_F(LTLocalizationIntegrationTest, LanguageWithoutACoveringFontFallsBackToEnglish) {
    // Has to stay alive through both language changes, since each one looks for a covering font
    // again.
    PinnedFonts fonts;
    ASSERT_TRUE(fonts.Active()) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    LTLocalization::ManualSetLanguage(SystemLanguage::Thai);
    // Both the reported type and the texts turn English, and the refusal is logged once with the
    // language's code.
    EXPECT_EQ(LTLocalization::CurrentLanguageType(), LanguageType::EN);
    EXPECT_EQ(LTLocalization::GetText("1000"), "Quit?");
    EXPECT_EQ(Engine::Log::Count("no installed font covers the letters of language \"th\""), 1);

    // A refused language leaves nothing behind: the next choice is judged on its own fonts.
    LTLocalization::ManualSetLanguage(SystemLanguage::French);
    EXPECT_EQ(LTLocalization::CurrentLanguageType(), LanguageType::FR) << "DejaVu covers French";
}
