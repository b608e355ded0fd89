// The shipped framework settings asset against the generated content of the build: every tone the
// game asks for and every picture the tables name is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "framework/AudioManager.h"
#include "framework/TorviGameData.h"
#include "support/EngineFixture.h"

using TorviGame::TorviGameData;

namespace {

// Reads the data that the build generated instead of files written by the test, so a failure here
// points at the shipped content.
class SpriteCollectionAssetIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The path is set after the base SetUp and before Reset(), so the first Instance() in the
        // test loads from the build's data folder.
        Engine::App::SetDataPath(std::string(TORVI_BUILD_DIR) + "/data");
        TorviGameData::Reset();
    }
    void TearDown() override {
        TorviGameData::Reset();
        EngineFixture::TearDown();
    }
    // Pads the number to two digits: ("knife", 7) gives "knife_07". A longer result would be cut
    // to fit the 32 bytes.
    static std::string Numbered(const char* stem, int i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s_%02d", stem, i);
        return buffer;
    }
};

}  // namespace

TEST_F(SpriteCollectionAssetIntegrationTest, ShippedAssetHoldsEveryToneAndPicture) {
    TorviGameData* data = TorviGameData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->Init());
    // Checked before the audio manager exists, so errors counted here come from the settings and
    // their content.
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0) << "no clip or picture is missing";

    // Clears stored preferences first, so the audio manager is created without leftovers from an
    // earlier run.
    EXPECT_TRUE(Engine::Prefs::DeleteAll());
    auto* audio = Engine::SceneObject::Create("TorviFramework")->AddComponent<TorviGame::AudioManager>();
    for (const char* tone :
         {"button_click", "ButtonClick", "ui_in", "ui_show", "general_ui", "success", "alert", "ball_click",
          "wheel_ding", "coin_get", "coin_adding", "shop_select", "shop_beep", "shop_unlock"})
        EXPECT_EQ(audio->toneAudioClipDictionary.count(tone), 1u) << tone;
    EXPECT_EQ(audio->musicAudioClipDictionary.count("background"), 1u);

    const auto& config = data->spriteCollectionConfig;
    const auto* knives = config.GetSpriteList("knife");
    ASSERT_NE(knives, nullptr);
    ASSERT_EQ(knives->size(), 48u);
    // Order matters as well as presence: the sprite at index i must carry number i.
    for (int i = 0; i < 48; ++i) EXPECT_EQ((*knives)[i]->name, Numbered("knife", i)) << "position = ball id";

    const auto* icons = config.GetSpriteDictionary("icon");
    const auto* symbols = config.GetSpriteDictionary("symbol");
    ASSERT_TRUE(icons && symbols);
    std::vector<std::string> cards;
    for (int i = 0; i < 12; ++i) cards.push_back(Numbered("scratch", i));
    for (int i = 0; i < 20; ++i) cards.push_back(Numbered("home", i));
    for (const auto& card : cards) {
        EXPECT_EQ(icons->count(card), 1u) << card;
        // Each of the 32 cards needs ten digit pictures, 320 in all, from "scratch_00_0" to
        // "home_19_9".
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_EQ(symbols->count(card + "_" + std::to_string(digit)), 1u) << card << "_" << digit;
    }
}
