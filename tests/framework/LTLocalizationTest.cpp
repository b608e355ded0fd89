/*
 * Checks how a device language becomes a language type and a set of texts, with a replaced font
 * probe deciding whether a font is available. A choice passes two separate fallbacks: without a
 * font the type itself becomes English, while a missing file or key only borrows the English text.
 * Texts load on an explicit choice, on Init() or on the first GetText(), and they last as long as
 * the runtime. The final test leaves the fixture aside and compares the shipped language files
 * with the English one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/text/FontProbe.h"
#include "framework/LTLocalization.h"
#include "support/EngineFixture.h"

using namespace TorviGame;
using Engine::SystemLanguage;

namespace {
class LTLocalizationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The lambda reads the member at each call, so a test can change the answer after SetUp()
        // by setting fontAvailable.
        Engine::FontProbe::SetOverride([this](const auto&) { return fontAvailable; });
        // "only_en" is absent from the French file to exercise the fallback for a single key, and
        // "n" is a number to exercise non-text values.
        WriteData("LTLocalization/EN.json", R"({"1000":"Quit?","only_en":"English only","n":5})");
        WriteData("LTLocalization/FR.json", R"({"1000":"Quitter ?"})");
    }
    bool fontAvailable = true;
};
}  // namespace

TEST_F(LTLocalizationTest, LanguageFallbacks) {
    struct Case {
        SystemLanguage device;
        bool font;
        LanguageType expected;
        std::string quit, onlyEnglish;
    };
    // The two Portuguese rows differ only in the font. Without it the type becomes EN; with it the
    // type stays PT although every text comes from the English file.
    std::vector<Case> cases = {
        {SystemLanguage::French, true, LanguageType::FR, "Quitter ?", "English only"},
        {SystemLanguage::Portuguese, false, LanguageType::EN, "Quit?", "English only"},  // no font: English
        {SystemLanguage::Portuguese, true, LanguageType::PT, "Quit?", "English only"},  // no PT file: English
        {SystemLanguage::Dutch, true, LanguageType::EN, "Quit?", "English only"},
    };
    for (const auto& c : cases) {
        // Must be set before the language is chosen, because that is when the probe is asked.
        fontAvailable = c.font;
        LTLocalization::ManualSetLanguage(c.device);
        EXPECT_EQ(LTLocalization::CurrentLanguageType(), c.expected);
        EXPECT_EQ(LTLocalization::GetText("1000"), c.quit);
        EXPECT_EQ(LTLocalization::GetText("only_en"), c.onlyEnglish);
        EXPECT_EQ(LTLocalization::GetText("missing"), "[NoDefine]missing");
    }
}

TEST_F(LTLocalizationTest, FirstGetTextLoadsTheDeviceLanguage) {
    // The value is JSON, hence the inner quotes. Nothing loads the texts beforehand, so the
    // GetText() below has to do it.
    Engine::Settings::SetJson("device.language", "\"French\"");
    EXPECT_EQ(LTLocalization::GetText("1000"), "Quitter ?");
    EXPECT_EQ(LTLocalization::GetText("n"), "5") << "non-text values read as text";
    Engine::Settings::SetJson("device.language", "\"\"");
}

TEST_F(LTLocalizationTest, NoLanguageFileAtAllIsAnErrorAndKeysShowAsUndefined) {
    Engine::Settings::SetJson("device.language", "\"English\"");
    WriteData("LTLocalization/EN.json", "");
    // FR.json stays on disk, yet it does not stand in for missing English.
    ASSERT_EQ(std::remove((dataDir + "/LTLocalization/EN.json").c_str()), 0);
    LTLocalization::Init();
    EXPECT_EQ(Engine::Log::Count("未检测到语言配置文件"), 1);
    EXPECT_EQ(LTLocalization::GetText("1000"), "[NoDefine]1000");
    Engine::Settings::SetJson("device.language", "\"\"");
}

// The chosen language, its texts and the probe's replacement belong to the runtime: the next one
// reads the device language afresh and asks the real probe.
TEST_F(LTLocalizationTest, LanguageTextsAndProbeReplacementEndWithTheRuntime) {
    LTLocalization::ManualSetLanguage(SystemLanguage::French);
    ASSERT_EQ(LTLocalization::GetText("1000"), "Quitter ?");
    int probed = 0;
    // The result is true on every call; the increment is there to reveal whether the replacement
    // is still being asked.
    Engine::FontProbe::SetOverride([&probed](const auto&) { return ++probed > 0; });
    // Resetting first ends the old runtime before the new one is built. Assigning directly would
    // construct the second while the first was still alive.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    EXPECT_EQ(LTLocalization::CurrentLanguageType(), LanguageType::EN);
    Engine::Settings::SetJson("device.language", "\"English\"");
    EXPECT_EQ(LTLocalization::GetText("1000"), "Quit?");
    // The answer depends on the machine and is ignored. What matters is that the counter stays at
    // 0.
    Engine::FontProbe::CoversLanguage("fr");
    EXPECT_EQ(probed, 0);
    Engine::Settings::SetJson("device.language", "\"\"");
}

TEST(ShippedTextsTest, EveryLanguageFileHasTheKeysOfEnglish) {
    // The shipped files are in the build's data folder.
    for (const char* lang : {"FR", "GE", "SP", "PT"}) {
        std::string en, other;
        ASSERT_TRUE(
            Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/data/LTLocalization/EN.json", en));
        ASSERT_TRUE(Engine::Files::ReadText(
            std::string(TORVI_BUILD_DIR) + "/data/LTLocalization/" + lang + ".json", other));
        // The quotes are part of the search, so 1000 inside a longer number does not match. Only
        // these six keys are compared, and a new text needs its key added here to be covered.
        for (const char* key : {"\"1000\"", "\"1003\"", "\"1004\"", "\"1005\"", "\"1006\"", "\"1007\""}) {
            EXPECT_NE(en.find(key), std::string::npos) << key;
            EXPECT_NE(other.find(key), std::string::npos) << lang << " " << key;
        }
    }
}
