// The driver's audio report: how each play sounded and where the framework's music stands.
#include <algorithm>

#include "screens/HomeDriverFixture.h"

namespace {
// Reads the driver's `audio` report from a running game: the list of plays with their volume and
// pitch, the framework's music and the arcade's own music source. Each test changes a switch and
// compares the report before and after. The report is a snapshot, so it is asked for again after
// each change.
constexpr const char* kHome = "Canvas/HomeView/";

class AudioDriverIntegrationTest : public HomeDriverFixture {};
}  // namespace

TEST_F(AudioDriverIntegrationTest, TheMusicSwitchIsReportedAndBreaksRiseInPitch) {
    Start();
    Json music = Send({{"op", "audio"}})["music"];
    ASSERT_TRUE(music.is_object());
    EXPECT_EQ(music["on"], true);
    EXPECT_EQ(music["paused"], false);
    EXPECT_TRUE(music["track"].is_string());
    EXPECT_TRUE(music["playing"].is_boolean());
    Tap(std::string(kHome) + "SettingBtn");
    // The fold-out needs these frames to slide open before its Music button is tapped.
    Step(40);
    Tap(std::string(kHome) + "SettingBtn/Music");
    music = Send({{"op", "audio"}})["music"];
    EXPECT_EQ(music["on"], false);
    EXPECT_EQ(music["playing"], false);

    EXPECT_EQ(Send({{"op", "home"}, {"do", "play"}})["ok"], true);
    Step(45);
    // Earlier plays are dropped, so the highest pitch below comes from the two breaks alone.
    Send({{"op", "audio"}, {"clear", true}});
    ASSERT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 3}})["event"], "break");
    ASSERT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 3}})["event"], "break");
    float highest = 0;
    const Json plays = Send({{"op", "audio"}})["plays"];
    for (const Json& play : plays) {
        ASSERT_TRUE(play.contains("volume"));
        highest = std::max(highest, play["pitch"].get<float>());
    }
    // With no plays at all the loop would check nothing, so an empty list has to fail here.
    ASSERT_FALSE(plays.empty());
    EXPECT_GT(highest, 1.0f) << "a break deeper into the tower sounds higher";
}

TEST_F(AudioDriverIntegrationTest, TheArcadesOwnMusicSourceIsReportedAsItPlays) {
    Start();
    Step(60);  // the level's music starts half a second after the level set-up
    Json music = Send({{"op", "audio"}})["arcadeMusic"];
    ASSERT_TRUE(music.is_object()) << "the level scene has its music source";
    EXPECT_EQ(music["on"], true);
    EXPECT_EQ(music["playing"], true);
    EXPECT_TRUE(music["clip"].is_string());
    EXPECT_GT(music["volume"].get<float>(), 0.0f) << "the volume ramps up";

    Send({{"op", "arcade.sound"}, {"toggle", "music"}});
    Step(2);
    music = Send({{"op", "audio"}})["arcadeMusic"];
    EXPECT_EQ(music["on"], false);
    // Unlike the framework's music above, which stops playing, this source is checked for being
    // muted.
    EXPECT_EQ(music["muted"], true) << "the switch mutes the track, which runs on silently";
}
