// Sprite collections of the framework settings asset: both authoring forms, lookups, and the
// errors for unknown names, duplicates and missing files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "framework/TorviGameData.h"
#include "support/EngineFixture.h"

using TorviGame::SpriteCollectionConfig;
using TorviGame::TorviGameData;

namespace {

// Each test writes its own settings asset over a small set of pictures. The settings object is a
// shared instance, so it is reset before and after each test; otherwise one test would see the
// collections of another.
class SpriteCollectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TorviGameData::Reset();
        Picture("sprites/knife/knife_00.png", 8, 16);
        Picture("sprites/knife/knife_01.png", 4, 4);
        // Two files with the same last part, "coin", in different folders give the duplicate test
        // its name clash.
        Picture("pics/coin.png", 2, 2);
        Picture("other/coin.png", 2, 2);
        // The file entries leave out the sprites/ folder, in which the manifest itself lies. Only
        // the second sprite has a border, which a later test reads back.
        WriteData("sprites/knife.json", R"({ "collection": "knife", "sprites": [
            { "name": "knife_00", "file": "knife/knife_00.png", "size": [8, 16] },
            { "name": "knife_01", "file": "knife/knife_01.png", "size": [4, 4], "border": [1, 1, 2, 2] } ] })");
    }
    void TearDown() override {
        TorviGameData::Reset();
        EngineFixture::TearDown();
    }

    // Returns void because the fatal gtest assertions need that. A failure leaves only this
    // helper, not the SetUp that called it.
    void Picture(const std::string& relativePath, int width, int height) {
        std::string path = Engine::Files::Join(dataDir, relativePath);
        ASSERT_TRUE(Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(path)));
        ASSERT_TRUE(Engine::Texture::Filled(width, height, Engine::Color::White())->SavePng(path));
    }
    // The settings asset with the given "uiSpriteCollectionList" entries, loaded and initialised.
    TorviGameData* Load(const std::string& collections, bool expectInit = true) {
        // The entries are pasted between the list brackets as they are, so several must be
        // separated by commas. The file has to be written before Instance(), which loads it, and
        // an older instance must have been reset by then.
        WriteData("GameData/TorviGameData.json",
                  R"({ "spriteCollectionConfig": { "uiSpriteCollectionList": [)" + collections + "] } }");
        TorviGameData* data = TorviGameData::Instance();
        // A settings asset that fails to load gives a null instance. Init is then skipped and the
        // caller gets the null to check.
        if (data) {
            EXPECT_EQ(data->Init(), expectInit);
        }
        return data;
    }
};

// One collection of each form: "knife" takes its two sprites from a manifest, and "ui" names one
// picture by resource path without the extension.
constexpr const char* kKnifeAndUi =
    R"({ "listName": "knife", "manifest": "sprites/knife" },
       { "listName": "ui", "spriteList": ["pics/coin"] })";

}  // namespace

TEST_F(SpriteCollectionTest, ManifestAndListCollectionsAnswerByNameAndPosition) {
    TorviGameData* data = Load(kKnifeAndUi);
    ASSERT_NE(data, nullptr);
    const SpriteCollectionConfig& config = data->spriteCollectionConfig;

    const auto* knives = config.GetSpriteList("knife");
    ASSERT_NE(knives, nullptr);
    ASSERT_EQ(knives->size(), 2u);
    EXPECT_EQ((*knives)[0]->name, "knife_00");
    EXPECT_EQ((*knives)[0]->NativeSize(), glm::vec2(8, 16));
    const auto* byName = config.GetSpriteDictionary("knife");
    ASSERT_NE(byName, nullptr);
    // The dictionary and the list must hold the very same sprite, not two loads of one picture.
    EXPECT_EQ(byName->at("knife_01"), (*knives)[1]);
    EXPECT_EQ(byName->at("knife_01")->border, glm::vec4(1, 1, 2, 2));
    ASSERT_NE(config.GetSpriteDictionary("ui"), nullptr);
    EXPECT_EQ(config.GetSpriteDictionary("ui")->count("coin"), 1u) << "named after the last part of its path";
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(SpriteCollectionTest, WrittenConfigReadsBackToTheSameSprites) {
    TorviGameData* data = Load(kKnifeAndUi);
    ASSERT_NE(data, nullptr);
    // Writes the loaded config to JSON and reads that into a fresh object, so a field lost on
    // either side shows up as a difference.
    Engine::Json json;
    Engine::WriteContext write;
    Engine::WriteValue(json, data->spriteCollectionConfig, write);

    SpriteCollectionConfig copy;
    Engine::ReadContext read;
    Engine::ReadValue(json, copy, read);
    EXPECT_EQ(read.errors, 0);
    // Fatal, because the loop below indexes both entries.
    ASSERT_EQ(copy.uiSpriteCollectionList.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(copy.uiSpriteCollectionList[i].spriteList,
                  data->spriteCollectionConfig.uiSpriteCollectionList[i].spriteList)
            << json.dump();
}

TEST_F(SpriteCollectionTest, UnknownCollectionLogsAndGivesNothing) {
    TorviGameData* data = Load(kKnifeAndUi);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->spriteCollectionConfig.GetSpriteDictionary("nope"), nullptr);
    EXPECT_EQ(data->spriteCollectionConfig.GetSpriteList("nope"), nullptr);
    // The dictionary lookup and the list lookup each log the same message, hence two.
    EXPECT_EQ(Engine::Log::Count("不包含指定名字的ui sprite 字典：nope"), 2);
}

TEST_F(SpriteCollectionTest, DuplicateNamesFailInit) {
    struct Case {
        const char* name;
        std::string collections;
        const char* error;
    };
    // The second case uses different pictures, coin against knife_00 and knife_01, so only the
    // collection name "ui" can clash.
    const std::vector<Case> cases = {
        {"two pictures of one name", R"({ "listName": "ui", "spriteList": ["pics/coin", "other/coin"] })",
         "sprite collection \"ui\" holds two pictures named \"coin\""},
        {"two collections of one name",
         R"({ "listName": "ui", "spriteList": ["pics/coin"] }, { "listName": "ui", "manifest": "sprites/knife" })",
         "two sprite collections are named \"ui\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance must go before Load() writes the next settings, or the case would test the
        // previous ones. Clearing the log keeps the count of 1 per case.
        TorviGameData::Reset();
        Engine::Log::Clear();
        // A duplicate does not stop the asset from loading: the instance exists, but Init returns
        // false.
        TorviGameData* data = Load(c.collections, false);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Engine::Log::Count(c.error), 1);
        // After the failed Init even the first collection named "ui" cannot be looked up.
        EXPECT_EQ(data->spriteCollectionConfig.GetSpriteDictionary("ui"), nullptr);
    }
}

TEST_F(SpriteCollectionTest, MissingFilesAreLeftOutButBadShapesSpoilTheAsset) {
    struct Case {
        const char* name;
        std::string collections;
        // Whether Instance() gives an object at all; when it does, `uiSprites` is the number of
        // pictures that remain in "ui".
        bool loads;
        size_t uiSprites;
    };
    // The first two cases each name one missing file next to pics/coin, so one sprite survives.
    // The last two have the wrong structure, and that costs the whole asset.
    const std::vector<Case> cases = {
        {"missing manifest",
         R"({ "listName": "ui", "manifest": "sprites/gone", "spriteList": ["pics/coin"] })", true, 1},
        {"missing picture", R"({ "listName": "ui", "spriteList": ["pics/gone", "pics/coin"] })", true, 1},
        {"list is not a list", R"({ "listName": "ui", "spriteList": "pics/coin" })", false, 0},
        {"no name", R"({ "spriteList": ["pics/coin"] })", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TorviGameData::Reset();
        Engine::Log::Clear();
        // Init is expected to succeed here, so a missing file is logged without failing it.
        TorviGameData* data = Load(c.collections);
        EXPECT_GE(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);
        ASSERT_EQ(data != nullptr, c.loads);
        if (data) {
            EXPECT_EQ(data->spriteCollectionConfig.GetSpriteList("ui")->size(), c.uiSprites);
        }
    }
}

// The settings asset and its manifests come from the data folder: a malformed one is an error in the
// log, never an exception that ends the game.
TEST_F(SpriteCollectionTest, MalformedSettingsAndManifestsAreLoggedNotThrown) {
    struct Case {
        const char* name;
        // `settings` and `manifest` are the raw file texts, and `expected` is a part of the
        // message that must be logged. An empty manifest text means that none is written.
        std::string settings, manifest, expected;
    };
    // Valid settings that point at sprites/bad, so in the manifest cases only the manifest itself
    // can be at fault.
    const std::string goodSettings =
        R"({ "spriteCollectionConfig": { "uiSpriteCollectionList": [ { "listName": "knife", "manifest": "sprites/bad" } ] } })";
    // 1e400 is valid JSON syntax but beyond the range of a double, which ends near 1.8e308, so the
    // parser reports it as an overflow and not as a syntax error.
    const std::vector<Case> cases = {
        {"settings not JSON", "{ nope", "", "is not a JSON object: parse error"},
        {"settings number overflow", R"({ "toneAudioClipList": [1e400] })", "", "number overflow"},
        {"settings is a list", "[1, 2]", "", "is not a JSON object"},
        {"config of the wrong type", R"({ "spriteCollectionConfig": 5 })", "", "spriteCollectionConfig"},
        {"collection name a number",
         R"({ "spriteCollectionConfig": { "uiSpriteCollectionList": [ { "listName": 7 } ] } })", "",
         "listName"},
        {"clip list of numbers", R"({ "musicAudioClipList": [1, 2] })", "", "audio clip resource path"},
        {"manifest not JSON", goodSettings, "{ nope", "sprite manifest \"sprites/bad\" is not valid JSON"},
        {"manifest sprite name a number", goodSettings,
         R"({ "sprites": [ { "name": 5, "file": "knife/knife_00.png" } ] })",
         "needs a \"name\" and a \"file\""},
        {"manifest sprites not a list", goodSettings, R"({ "sprites": { "name": "a" } })",
         "needs a \"sprites\" list"},
        {"manifest number overflow", goodSettings,
         R"({ "sprites": [ { "name": "a", "file": "knife/knife_00.png", "border": [1e400, 0, 0, 0] } ] })",
         "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TorviGameData::Reset();
        // The cases write to the same two paths, so the instance, the loaded resources and the log
        // all start afresh before the next files are written.
        Engine::Resources::Clear();
        Engine::Log::Clear();
        WriteData("GameData/TorviGameData.json", c.settings);
        if (!c.manifest.empty()) WriteData("sprites/bad.json", c.manifest);
        // A null instance and a failed Init are both acceptable outcomes. Only an exception or a
        // missing log message fails the case.
        EXPECT_NO_THROW({
            if (TorviGameData* data = TorviGameData::Instance()) (void)data->Init();
        });
        EXPECT_GE(Engine::Log::Count(c.expected), 1)
            << (Engine::Log::History().empty() ? "" : Engine::Log::History().back().message);
    }
}
