/*
 * Checks how settings are loaded, overlaid, read and validated. Settings are shared by the whole
 * process, so what one test loads would be seen by the next, and the fixture loads the build's own
 * file again after each test. Loading and checking return a Result with a sentence about the
 * problem, while a getter without a fallback throws SettingError. Keys are dotted paths, so
 * "window.width" means the width member of the window object.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

using Engine::SettingError;
using Engine::Settings;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    // The overlay repeats only one of the two service members. Replacing the whole object instead
    // of merging into it would therefore lose the timeout.
    void SetUp() override {
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("base.json"), R"({
            "window": { "width": 540, "height": 960, "title": "Torvi" },
            "service": { "baseUrl": "https://a.example.com", "timeout": 30 } })"));
        ASSERT_TRUE(Engine::Files::WriteAtomically(
            dir.File("overlay.json"), R"({ "service": { "baseUrl": "http://127.0.0.1:8787" } })"));
    }
    // Later suites see the shipped settings again.
    void TearDown() override {
        (void)Settings::Load(std::string(TORVI_BUILD_DIR) + "/config/settings.json", "");
    }
    // The test framework builds a new fixture for each test, so files written by one are not seen
    // by another.
    TempDir dir;
};
}  // namespace

TEST_F(SettingsTest, OverlayReplacesValuesKeyByKey) {
    ASSERT_TRUE(Settings::Load(dir.File("base.json"), dir.File("overlay.json")));
    EXPECT_EQ(Settings::GetString("service.baseUrl"), "http://127.0.0.1:8787");
    EXPECT_EQ(Settings::GetInt("service.timeout"), 30) << "siblings of an overlaid key stay";
    EXPECT_EQ(Settings::GetInt("window.width"), 540);
    // With a second argument, a missing key gives that value; without it, the same call throws.
    EXPECT_EQ(Settings::GetString("window.missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, RequiredSettingsThatAreMissingOrMistypedNameTheKey) {
    // An empty overlay path means there is no overlay and is not an error.
    ASSERT_TRUE(Settings::Load(dir.File("base.json"), ""));
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // A value of the wrong type is named differently from an absent one. "window.width.deeper"
    // tries to step into the number 540, and that counts as missing, not as mistyped.
    std::vector<Case> cases = {
        {[] { (void)Settings::GetString("service.token"); }, "setting \"service.token\" is missing"},
        {[] { (void)Settings::GetInt("window.title"); }, "setting \"window.title\" must be a whole number"},
        {[] { (void)Settings::GetString("window.width"); }, "setting \"window.width\" must be a text"},
        {[] { (void)Settings::GetBool("window.height"); }, "setting \"window.height\" must be true or false"},
        {[] { (void)Settings::GetInt("window.width.deeper"); }, "setting \"window.width.deeper\" is missing"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const SettingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(SettingsTest, UnreadableFilesAreErrorsThatNameThemAndKeepTheOldSettings) {
    ASSERT_TRUE(Settings::Load(dir.File("base.json"), ""));
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("broken.json"), "{ nope"));
    // One unreadable file fails the whole call, even though the base file is fine here.
    Engine::Result<> broken = Settings::Load(dir.File("base.json"), dir.File("broken.json"));
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("broken.json"), std::string::npos) << broken.error;
    // A named file that does not exist is an error, unlike the empty path given for the overlay.
    EXPECT_FALSE(Settings::Load(dir.File("absent.json"), ""));
    EXPECT_EQ(Settings::GetInt("window.width"), 540);
}

TEST_F(SettingsTest, CheckNamesTheFirstSettingThatBreaksItsRule) {
    using Engine::SettingNeed;
    using Engine::SettingType;
    // 4294967296 is 2 to the power of 32, just too large for 32 bits, signed or not.
    ASSERT_TRUE(Settings::LoadText(R"({"window":{"width":540,"title":"Torvi","big":4294967296,"scale":1.5},
                                       "flags":{"on":true},"name":"x"})"));
    struct Case {
        Engine::SettingRule rule;
        std::string error;  // empty: the rule holds
    };
    // A rule says nothing about a missing key unless it is marked Required: "window.missing"
    // passes and "tables.dataKey" fails. 1.5 satisfies Number but not WholeNumber. For a text,
    // number or boolean of the wrong type, the message can end with the value found.
    const Case cases[] = {
        {{"window.width", SettingType::WholeNumber}, ""},
        {{"window.scale", SettingType::Number}, ""},
        {{"flags.on", SettingType::TrueOrFalse}, ""},
        {{"window", SettingType::Object}, ""},
        {{"window.missing", SettingType::Text}, ""},
        {{"window.title", SettingType::WholeNumber},
         "setting \"window.title\" must be a whole number, not \"Torvi\""},
        {{"window.scale", SettingType::WholeNumber},
         "setting \"window.scale\" must be a whole number, not 1.5"},
        {{"window.big", SettingType::WholeNumber},
         "setting \"window.big\" must be a whole number, not 4294967296"},
        {{"window.width", SettingType::Text}, "setting \"window.width\" must be a text, not 540"},
        {{"flags.on", SettingType::Text}, "must be a text, not true"},
        {{"name", SettingType::Object}, "setting \"name\" must be an object"},
        {{"tables.dataKey", SettingType::Text, SettingNeed::Required},
         "setting \"tables.dataKey\" is missing"},
    };
    for (const Case& c : cases) {
        // Check takes a list of rules; a span of one makes the result depend on this case alone.
        Engine::Result<> checked = Settings::Check(std::span(&c.rule, 1));
        EXPECT_EQ(checked.ok, c.error.empty()) << c.rule.key;
        if (!c.error.empty()) {
            EXPECT_NE(checked.error.find(c.error), std::string::npos) << checked.error;
        }
    }
    // Settings keyed by name or listed: a "*" part checks every member or element, naming the one
    // that breaks the rule.
    ASSERT_TRUE(
        Settings::LoadText(R"({"slots":{"a":{"url":"x"},"b":{"url":5}},"packs":[{"price":1},{"price":"x"}],
                                       "empty":{},"flat":3})"));
    // The "*" is replaced in the message by the member's name or by the element's index from zero,
    // so "packs.1.price" is the second pack. Where there is nothing to go through, as with an
    // empty object, a plain number or an absent key, the rule holds.
    const Case named[] = {
        {{"slots.*.url", SettingType::Text}, "setting \"slots.b.url\" must be a text, not 5"},
        {{"slots.*", SettingType::Object}, ""},
        {{"packs", SettingType::List}, ""},
        {{"slots", SettingType::List}, "setting \"slots\" must be a list"},
        {{"packs.*.price", SettingType::Number}, "setting \"packs.1.price\" must be a number, not \"x\""},
        {{"empty.*", SettingType::WholeNumber}, ""},
        {{"flat.*.url", SettingType::Text}, ""},
        {{"absent.*.url", SettingType::Text}, ""},
    };
    for (const Case& c : named) {
        Engine::Result<> checked = Settings::Check(std::span(&c.rule, 1));
        EXPECT_EQ(checked.ok, c.error.empty()) << c.rule.key;
        if (!c.error.empty()) {
            EXPECT_NE(checked.error.find(c.error), std::string::npos) << checked.error;
        }
    }
    ASSERT_TRUE(Settings::LoadText(R"({"window":{"big":4294967296}})"));
    // A whole number beyond 32 bits is refused by the getter too, not wrapped.
    EXPECT_THROW((void)Settings::GetInt("window.big"), SettingError);
}

TEST_F(SettingsTest, BrokenJsonIsAnErrorThatSaysWhereNotAnException) {
    // Four different failures: broken syntax, a number beyond a double, valid JSON that is not an
    // object, and a text holding the byte 0xff, which never occurs in UTF-8.
    for (std::string text : {"{ nope", "{\"a\": 1e400}", "[1, 2]", "{\"a\": \"\xff\"}"}) {
        Engine::Result<> loaded = Settings::LoadText(text);
        EXPECT_FALSE(loaded) << text;
        // The JSON library starts its exception texts this way, so finding it would mean that its
        // raw message was passed on.
        EXPECT_EQ(loaded.error.find("[json.exception"), std::string::npos) << loaded.error;
    }
}
