// The arcade played through the driver by a real torvi process: level generation, the hidden queue,
// holding, deadly pieces, death and revive, immortal mode, completion, the camera and the shard pool.
// Levels come from fixture stage rows (--content-dir) so each test gets the level it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "support/ProgramProcess.h"
#include "support/StageContent.h"
#include "support/TempDir.h"

using Json = ProgramProcess::Json;

namespace {
namespace fs = std::filesystem;

// A stage row without its id: dollar, coins, sections, platforms per section, deadly pieces per section.
std::string StageRow(int sections, const char* pieceRange, const char* blackNumber) {
    // The upper end of a range is exclusive: "[40,41]" gives a section exactly 40 platforms, and
    // "[0,1]" asks for no deadly pieces. Tests that need a known stack pass such one-value ranges.
    return "0.00\t20\t" + std::to_string(sections) + "\t" + pieceRange + "\t" + blackNumber +
           "\t[60,100]\t[2.5,4]";
}

// The members are destroyed in reverse order, so torvi goes before the directory that holds its
// data and its fixture rows.
class ArcadeIntegrationTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    std::string ContentWithStages(const std::vector<std::string>& rows) {
        return ::ContentWithStages(dir, rows);
    }

    // Starts the game and runs frames until the level is playing; returns its state.
    Json StartLevel(int seed, const std::string& content = "") {
        // The data directory is the same for each start within a test, so a second StartLevel
        // reads the records the first process left. An empty content leaves the flag out, and the
        // game then uses its own rows.
        std::vector<std::string> args{"--headless",         "--drive",    "--seed",
                                      std::to_string(seed), "--data-dir", dir.File("data")};
        if (!content.empty()) args.insert(args.end(), {"--content-dir", content});
        // The new object is built before the assignment destroys the old one. A test that starts
        // twice therefore sends quit and calls Wait first, so that two processes don't share one
        // data directory.
        torvi = std::make_unique<ProgramProcess>(args);
        return WaitForPlaying();
    }

    // Polls for up to 100 rounds of 5 frames, 500 frames in all, and then goes through the home
    // screen. It also serves the next level of a running process. On failure it records a
    // non-fatal error and returns an empty object, so the calling test runs on and its own checks
    // fail too.
    Json WaitForPlaying() {
        for (int i = 0; i < 100; ++i) {
            Json state = Send({{"op", "arcade"}});
            // A reply without levelState reads as null here and compares unequal, so the loop
            // simply keeps stepping.
            if (state["ok"] == true && state["levelState"] == "Ingame_Playing") return PressPlay();
            Send({{"op", "step"}, {"frames", 5}});
        }
        ADD_FAILURE() << "the level never started";
        return Json::object();
    }

    // The home screen's play button; the level is the player's once its delay has run.
    Json PressPlay() {
        // This command carries "do" and presses the button; the same op without it, in the loop
        // below, asks whether home is still shown.
        Json home = Send({{"op", "home"}, {"do", "play"}});
        EXPECT_EQ(home["ok"], true) << home.dump();
        // Waits at most 20 rounds of 5 frames, 100 frames. Running out is not reported here, but
        // shows up in the state the caller checks.
        for (int i = 0; i < 20 && Send({{"op", "home"}})["isHome"] == true; ++i)
            Send({{"op", "step"}, {"frames", 5}});
        // The bounce under way began at home; start from the first bounce of live play.
        Send({{"op", "until"}, {"condition", "falling"}, {"maxSeconds", 2}});
        // Waiting for the fall first matters: a bounce condition met straight away could still
        // belong to the home screen.
        Send({{"op", "until"}, {"condition", "bounce"}, {"maxSeconds", 2}});
        return State();
    }

    // Dereferences torvi, so a test must call StartLevel or set torvi itself before any of these
    // helpers.
    Json Send(const Json& command) { return torvi->Send(command); }
    Json State() { return Send({{"op", "arcade"}}); }
    Json Level() { return Send({{"op", "arcade.level"}}); }

    // Presses until the ball dies (breaking platforms meanwhile); false when it never does.
    bool HoldUntilDeath() {
        // A hold that times out is followed by another, up to 30 holds of 2 seconds, or 60 seconds
        // of play. Completion also ends a hold, although only death was asked for, and must be
        // told apart because no death can follow it.
        for (int attempt = 0; attempt < 30; ++attempt) {
            Json hold = Send({{"op", "hold"}, {"until", "death"}, {"maxSeconds", 2}});
            if (hold["event"] == "death") return true;
            if (hold["event"] == "complete") return false;
        }
        return false;
    }

    // A scripted player: holds while a safe piece is under the ball, lets go over a deadly one and
    // revives after a death. True when the level was completed.
    bool PlayToCompletion() {
        // Each turn reads the state afresh and takes one action. The level states are tested
        // before the piece under the ball, because that piece matters only while the level is
        // being played. The limit of 400 turns turns a stuck level into a false result instead of
        // an endless loop.
        for (int turn = 0; turn < 400; ++turn) {
            Json state = State();
            if (state["levelState"] == "Ingame_CompletedLevel") return true;
            if (state["levelState"] == "Ingame_GameOver") return false;
            if (state["levelState"] == "Ingame_Revive") {
                // This branch can't repeat endlessly: a second death in the same level gives
                // Ingame_GameOver, which ends the loop above.
                Send({{"op", "arcade.revive"}});
                continue;
            }
            // "under" need not be an object; in that case the turn falls through to the hold.
            if (state["under"].is_object() && state["under"]["deadly"] == true) {
                Send({{"op", "until"}, {"condition", "safeUnder"}, {"maxSeconds", 2}});
                continue;
            }
            // The hold ends at the first break or after a quarter second, so the next platform's
            // piece is looked at before the ball is pressed into it. A longer hold could run
            // straight into a deadly piece.
            Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 0.25}});
        }
        return false;
    }
};

// std::fmod keeps the sign of its first argument, so negative results need one more turn: 725
// gives 5, while -5 stays -5 and becomes 355.
float Angle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

TEST_F(ArcadeIntegrationTest, GeneratedLevelsKeepTheirRulesOverManySeeds) {
    const std::string content = ContentWithStages({StageRow(6, "[2,8]", "[0,8]")});
    StartLevel(1, content);
    std::set<int> typesSeen;
    for (int seed = 1; seed <= 40; ++seed) {
        // A restart builds a new level in the running process, so 40 seeds cost one start. The
        // levels are only inspected, so play is not pressed again.
        Json restarted = Send({{"op", "arcade.restart"}, {"seed", seed}});
        ASSERT_EQ(restarted["ok"], true) << restarted.dump();
        Json level = Level();
        const Json& sections = level["sections"];
        const Json& platforms = level["platforms"];
        ASSERT_EQ(sections.size(), 6u);
        const int type = sections[0]["type"];
        typesSeen.insert(type);
        int total = 0;
        // Runs on across the sections, because the platforms come as one flat list in section
        // order. The inner i starts again at 0 in each section and drives the angle.
        size_t ordinal = 0;
        for (size_t s = 0; s < sections.size(); ++s) {
            const Json& section = sections[s];
            SCOPED_TRACE("seed " + std::to_string(seed) + " section " + std::to_string(s));
            EXPECT_EQ(section["type"], type) << "one shape for the whole level";
            if (s == 0) {
                EXPECT_EQ(section["short"], false) << "the first section is never short";
            } else if (sections[s - 1]["short"] == true) {
                EXPECT_EQ(section["short"], false) << "never two short sections in a row";
            }
            std::vector<int> deadly = section["deadly"].get<std::vector<int>>();
            // The type number itself is the bound: type 4 allows at most four deadly indices,
            // taken from 0 to 3.
            EXPECT_LE(int(deadly.size()), type) << "the shape holds every deadly index";
            EXPECT_EQ(std::set<int>(deadly.begin(), deadly.end()).size(), deadly.size()) << "unique indices";
            for (int index : deadly) EXPECT_TRUE(index >= 0 && index < type);
            EXPECT_EQ(section["angle"], 10.0);
            EXPECT_EQ(std::abs(section["change"].get<float>()), 5.0f);
            const int count = section["count"];
            for (int i = 0; i < count; ++i, ++ordinal) {
                const Json& platform = platforms[ordinal];
                EXPECT_EQ(platform["type"], type);
                std::vector<int> platformDeadly = platform["deadly"].get<std::vector<int>>();
                // The section's indices may come in any order, while the platform's list is
                // expected in ascending order, so the section's copy is sorted before the two are
                // compared.
                std::sort(deadly.begin(), deadly.end());
                EXPECT_EQ(platformDeadly, deadly);
                // The angle starts from 10 in each section and moves by 5 degrees per platform in
                // one direction. With a change of -5 the fourth platform (i = 3) is at 10 - 15 =
                // -5, that is 355.
                const float expected = Angle360(10.0f + section["change"].get<float>() * float(i));
                // The 0.001 on both sides keeps rounding around the wrap from looking like a full
                // turn. A reported 359.9995 for an expected 0 becomes 0.0005 against 0.001,
                // instead of 359.9995 against 0.
                EXPECT_NEAR(Angle360(platform["angle"].get<float>() + 0.001f), expected + 0.001f, 0.01f);
                EXPECT_EQ(platform["active"], ordinal < 35) << "from the 36th on platforms start hidden";
            }
            total += count;
        }
        // The sections' counts must account for the whole list, so no platform lies outside a
        // section, and the driver's total must agree.
        EXPECT_EQ(platforms.size(), size_t(total));
        EXPECT_EQ(State()["total"], total);
    }
    EXPECT_GT(typesSeen.size(), 3u) << "the shape varies from level to level";
}

TEST_F(ArcadeIntegrationTest, EachBreakRevealsTheNextHiddenPlatformAndShardsGoBackToThePool) {
    // One section of 40 platforms is five more than the 35 shown at the start, so the hidden queue
    // holds exactly five.
    Json start = StartLevel(5, ContentWithStages({StageRow(1, "[40,41]", "[0,1]")}));
    EXPECT_EQ(start["total"], 40);
    EXPECT_EQ(start["hidden"], 5);
    EXPECT_EQ(start["active"], 35);
    EXPECT_EQ(Level()["platforms"][35]["active"], false);

    // The hold stops at the first break, which makes the counts below exact: one broken and the
    // queue down from 5 to 4.
    Json hold = Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 3}});
    ASSERT_EQ(hold["event"], "break");
    Json state = State();
    EXPECT_EQ(state["broken"], 1);
    EXPECT_EQ(state["hidden"], 4);
    Json level = Level();
    EXPECT_EQ(level["platforms"][0]["shattered"], true);
    EXPECT_EQ(level["platforms"][35]["active"], true) << "platform 36 comes in";

    // The broken platform first stays in the scene as flying shards. This wait outlasts their
    // flight, after which the platform is inactive and whole again.
    Send({{"op", "advance"}, {"seconds", 1.1}});
    level = Level();
    EXPECT_EQ(level["platforms"][0]["active"], false) << "back in the pool";
    EXPECT_EQ(level["platforms"][0]["shattered"], false);
    EXPECT_EQ(level["platforms"][0]["atRest"], true) << "pieces back in place and kinematic";
}

TEST_F(ArcadeIntegrationTest, HoldingSinksAtASteadySpeedAndTheCameraNeverRises) {
    StartLevel(7, ContentWithStages({StageRow(1, "[30,31]", "[0,1]")}));
    // Idle bouncing: the camera stays where it is, and a bounce rises about one platform spacing
    // (the scene's spacing is 0.75) above the platform's top.
    float camera = State()["camera"]["y"];
    // The low start value lets the first sample replace it. The height is sampled after each step
    // so that the peak isn't missed, while top can be taken from the last sample because nothing
    // breaks during idle bouncing.
    float highest = -1e9f, top = 0;
    for (int i = 0; i < 120; ++i) {
        Send({{"op", "step"}});
        Json state = State();
        EXPECT_FLOAT_EQ(state["camera"]["y"].get<float>(), camera) << "a bounce does not move the camera";
        highest = std::max(highest, state["ball"]["y"].get<float>());
        top = state["ball"]["targetY"];
    }
    const float rise = highest - top;
    // The bounds take in one spacing of 0.75 but not two, which would be 1.5.
    EXPECT_GT(rise, 0.6f);
    EXPECT_LT(rise, 1.3f);
    // From the top of a bounce, holding gives the steady sink at once.
    Send({{"op", "until"}, {"condition", "bounce"}, {"maxSeconds", 2}});
    // The condition could already hold halfway down a fall. Waiting for a bounce first means that
    // the fall found here has just begun, near the top.
    Send({{"op", "until"}, {"condition", "falling"}, {"maxSeconds", 2}});
    Send({{"op", "press"}});
    // The press gets one step to take effect before the first height is read, so the four samples
    // below all compare frames of sinking.
    Send({{"op", "step"}});
    float y = State()["ball"]["y"];
    for (int i = 0; i < 4; ++i) {
        Send({{"op", "step"}});
        Json state = State();
        EXPECT_EQ(state["touching"], true);
        // An exact speed on each sample shows that the press replaces the fall's acceleration. At
        // 60 frames a second, 15 units a second is 0.25 per frame.
        EXPECT_FLOAT_EQ(state["ball"]["velocity"].get<float>(), -15.0f);
        EXPECT_LT(state["ball"]["y"].get<float>(), y);
        y = state["ball"]["y"];
    }
    // Breaking down the stack: the camera only ever goes down.
    for (int i = 0; i < 60; ++i) {
        // The press from above is still down, so the ball breaks through the stack during these
        // 120 frames. The first comparison is with the camera's idle height, the later ones with
        // the sample before.
        Send({{"op", "step"}, {"frames", 2}});
        const float now = State()["camera"]["y"];
        EXPECT_LE(now, camera + 1e-4f);
        camera = now;
    }
    Send({{"op", "release"}});
    EXPECT_GT(State()["broken"].get<int>(), 5);
    EXPECT_LT(camera, 3.0f) << "the camera followed the ball down";
}

TEST_F(ArcadeIntegrationTest, DeadlyPiecesKillOnlyWhileHeldAndTheRevivePutsTheBallBack) {
    StartLevel(11, ContentWithStages({StageRow(1, "[20,21]", "[9,10]")}));
    ASSERT_EQ(Send({{"op", "until"}, {"condition", "deadlyUnder"}, {"maxSeconds", 5}})["event"],
              "deadlyUnder");
    // Three seconds without a press span several bounces, so surviving them is not luck with one
    // landing.
    Send({{"op", "advance"}, {"seconds", 3}});
    Json bouncing = State();
    EXPECT_EQ(bouncing["ballState"], "Player_Living") << "bouncing on deadly pieces is safe";
    EXPECT_EQ(bouncing["broken"], 0);

    ASSERT_TRUE(HoldUntilDeath());
    Send({{"op", "step"}, {"frames", 2}});
    Json died = State();
    EXPECT_EQ(died["levelState"], "Ingame_Revive");
    EXPECT_EQ(died["ballState"], "Player_Died");
    EXPECT_EQ(died["charge"], 0.0);
    // Read before the revive, to be compared with the ball's height afterwards. The tolerance of
    // 0.5 is less than the platform spacing of 0.75.
    const float savedY = died["lastSavedY"];
    EXPECT_TRUE(fs::exists(dir.File("data/screenshot.png"))) << "the moment of death is kept as a picture";

    // Empties the record first, so a click found below must come from the revive.
    Send({{"op", "sounds"}, {"clear", true}});
    Json revived = Send({{"op", "arcade.revive"}});
    EXPECT_EQ(revived["levelState"], "Ingame_Playing");
    Json plays = Send({{"op", "sounds"}})["plays"];
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const Json& p) { return p["clip"] == "button"; }))
        << "the revive offer's own action clicks: " << plays.dump();
    Json after = State();
    EXPECT_EQ(after["ballState"], "Player_Living");
    EXPECT_EQ(after["revived"], true);
    EXPECT_NEAR(after["ball"]["y"].get<float>(), savedY, 0.5f) << "back on the platform it died on";
    EXPECT_EQ(after["charge"], 0.0);

    // The level's one revive is now used, so this death has to lead to game over and not to
    // another offer.
    ASSERT_TRUE(HoldUntilDeath());
    Send({{"op", "step"}, {"frames", 2}});
    EXPECT_EQ(State()["levelState"], "Ingame_GameOver") << "a second death ends the level";
}

TEST_F(ArcadeIntegrationTest, AnUnbrokenRunOfBreaksChargesThreeSecondsOfImmortalMode) {
    // Sixty platforms without deadly pieces leave room for the whole charge, and no death can
    // interrupt it.
    StartLevel(13, ContentWithStages({StageRow(1, "[60,61]", "[0,1]")}));
    // With "keep" the press stays down after the event, until the release below.
    Json hold = Send({{"op", "hold"}, {"until", "immortal"}, {"maxSeconds", 6}, {"keep", true}});
    ASSERT_EQ(hold["event"], "immortal");
    Json state = State();
    EXPECT_EQ(state["immortal"], true);
    EXPECT_GT(state["immortalLeft"].get<float>(), 2.9f);
    // At 60 frames a second 0.3 s is 18 frames, hence at least 18 breaks.
    EXPECT_GE(state["broken"].get<int>(), 18) << "the charge takes 0.3 s of breaks, one frame each";
    Send({{"op", "release"}});
    Json ended = Send({{"op", "until"}, {"condition", "mortal"}, {"maxSeconds", 4}});
    EXPECT_EQ(ended["event"], "mortal");
    // Three seconds at 60 frames a second make 180 frames; the margin of 4 allows for frames lost
    // at either end.
    EXPECT_NEAR(ended["frames"].get<int>(), 180, 4);
    EXPECT_EQ(State()["charge"], 0.0);
}

TEST_F(ArcadeIntegrationTest, ImmortalModeBreaksThroughDeadlyPieces) {
    // Three sections of 20: find a level whose first section is all safe and whose second is mostly
    // deadly, charge the immortal mode in the first and keep holding through the second.
    StartLevel(23, ContentWithStages({StageRow(3, "[20,21]", "[0,10]")}));
    // When a level fits, the loop stops before another restart, so that level is still loaded for
    // the play below.
    bool found = false;
    for (int seed = 1; seed < 200 && !found; ++seed) {
        Send({{"op", "arcade.restart"}, {"seed", seed}});
        Json sections = Level()["sections"];
        found = sections[0]["deadly"].empty() && sections[1]["deadly"].size() >= 8;
    }
    ASSERT_TRUE(found);
    // StartLevel pressed play for the first level only; the restarted one needs it again, along
    // with a fresh bounce.
    PressPlay();
    Json hold = Send({{"op", "hold"}, {"until", "immortal"}, {"maxSeconds", 6}, {"keep", true}});
    ASSERT_EQ(hold["event"], "immortal");
    // The 2.5 seconds end inside the 3 seconds of immortal mode, so a death in this window would
    // come from a deadly piece breaking through the protection. Running into the timeout is the
    // success here.
    Json through = Send({{"op", "until"}, {"condition", "death"}, {"maxSeconds", 2.5}});
    EXPECT_EQ(through["event"], "timeout") << "deadly pieces break while immortal";
    Json state = State();
    // The first section has 20 platforms, so at least 25 broken means five or more from the deadly
    // one.
    EXPECT_GT(state["broken"].get<int>(), 24) << "well into the deadly section";
    EXPECT_EQ(state["ballState"], "Player_Living");
    Send({{"op", "release"}});
}

TEST_F(ArcadeIntegrationTest, AScriptedPlayerCompletesLevelsAndTheStageIsSaved) {
    const std::string content =
        ContentWithStages({StageRow(2, "[3,5]", "[1,3]"), StageRow(2, "[3,5]", "[1,3]")});
    StartLevel(17, content);
    ASSERT_TRUE(PlayToCompletion());
    Json done = State();
    EXPECT_EQ(done["levelState"], "Ingame_CompletedLevel");
    EXPECT_EQ(done["ballState"], "Player_CompletedLevel");
    EXPECT_EQ(done["stage"], 1);
    EXPECT_EQ(Send({{"op", "profile"}})["profile"]["stage"], 1);

    // The player claims the coin popup; after the reward sequence a press starts the next level.
    Json popup;
    // The loop condition stores each reply in popup, so the checks below use the last one read. It
    // waits up to 40 rounds of 6 frames.
    for (int i = 0; i < 40 && (popup = Send({{"op", "views"}}))["views"].empty(); ++i)
        Send({{"op", "step"}, {"frames", 6}});
    ASSERT_FALSE(popup["views"].empty()) << "the coin popup never opened";
    ASSERT_EQ(Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/GetCoinsView/bg/Btn_claim"}})["ok"], true);
    ASSERT_EQ(Send({{"op", "until"}, {"condition", "rewardDone"}, {"maxSeconds", 6}})["event"], "rewardDone");
    EXPECT_EQ(State()["reward"]["coinOffered"], true);
    if (!Send({{"op", "ads"}})["showing"].is_null()) {  // the interstitial of a popup closed without its ad
        Send({{"op", "ads"}, {"do", "skip"}});
        Send({{"op", "step"}, {"frames", 2}});
    }
    Send({{"op", "press"}});
    Send({{"op", "release"}});
    Json next = WaitForPlaying();
    EXPECT_EQ(next["level"], 2);
    ASSERT_TRUE(PlayToCompletion());
    EXPECT_EQ(State()["stage"], 2);

    // The stage is in the profile's record file at once; a stage past the last row plays the last
    // row and says so once.
    Send({{"op", "quit"}});
    // The process must be gone before its record file is edited, or it could still write over the
    // change.
    torvi->Wait();
    // The rfind at position 0 is a prefix test. If no file matched, nothing would be edited and
    // the check for stage 1200 below would fail.
    for (const auto& entry : fs::directory_iterator(dir.File("data/json")))
        if (entry.path().filename().string().rfind("Profile", 0) == 0) {
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            // The comma in the pattern keeps it from matching 20 or 21. The replacement covers 9
            // characters, up to and including the digit, and leaves the comma in place.
            const size_t at = text.find("\"stage\":2,");
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, 9, "\"stage\":1200");
            std::ofstream(entry.path(), std::ios::trunc) << text;
        }
    // Starts on the same data directory, so the edited stage 1200 is loaded while the content has
    // just two rows.
    Json far = StartLevel(19, content);
    EXPECT_EQ(far["stage"], 1200);
    EXPECT_EQ(far["level"], 1201);
    Send({{"op", "step"}, {"frames", 30}});
    Json log = Send({{"op", "log"}, {"level", "warning"}});
    // Adds one for each matching entry. The 30 frames run before the log is read would let a
    // warning repeated per frame push the count above 1.
    int clampWarnings = 0;
    for (const Json& entry : log["entries"])
        clampWarnings +=
            entry["message"].get<std::string>().find("past the last stage row") != std::string::npos;
    EXPECT_EQ(clampWarnings, 1);
}

TEST_F(ArcadeIntegrationTest, SoundAndMusicAreOneSwitchEachForBothKeys) {
    // Started by hand and not through StartLevel, because the old "sound" key must be written
    // before the level comes up and reads it.
    torvi = std::make_unique<ProgramProcess>(
        std::vector<std::string>{"--headless", "--drive", "--seed", "3", "--data-dir", dir.File("data")});
    Send({{"op", "prefs.set"}, {"key", "sound"}, {"int", 0}});
    WaitForPlaying();
    // The lambda returns the value by copy, since its deduced return type drops the reference into
    // the temporary reply.
    auto pref = [&](const char* key) { return Send({{"op", "prefs.get"}, {"key", key}})["value"]; };
    EXPECT_EQ(pref("SOUND_KEY"), 0) << "the stored switch carries over to the game's key";
    EXPECT_EQ(pref("MUSIC_KEY"), 1);
    EXPECT_EQ(Send({{"op", "arcade.sound"}})["soundOff"], true);

    Json on = Send({{"op", "arcade.sound"}, {"toggle", "sound"}});
    EXPECT_EQ(on["soundOff"], false);
    EXPECT_EQ(pref("SOUND_KEY"), 1);
    EXPECT_EQ(pref("sound"), 1);
    Json musicOff = Send({{"op", "arcade.sound"}, {"toggle", "music"}});
    EXPECT_EQ(musicOff["musicOff"], true);
    EXPECT_EQ(pref("MUSIC_KEY"), 0);
    EXPECT_EQ(pref("music"), 0);
}

TEST_F(ArcadeIntegrationTest, MistypedOrOutOfRangeArgumentsAreRefusedInTheDriversOwnWords) {
    StartLevel(3);
    // Wrong types ("yes" or 1 for a flag), a condition that "until" knows but "hold" does not, an
    // unknown condition, and seeds just outside 32 unsigned bits: 4294967296 is 2 to the 32nd, one
    // past the largest.
    const Json refused[] = {
        {{"op", "hold"}, {"keep", "yes"}, {"maxSeconds", 0.1}},
        {{"op", "hold"}, {"until", "rewardDone"}},
        {{"op", "until"}, {"condition", "sometime"}},
        {{"op", "arcade.restart"}, {"seed", -5}},
        {{"op", "arcade.restart"}, {"seed", 4294967296LL}},
        {{"op", "sounds"}, {"clear", "yes"}},
        {{"op", "audio"}, {"clear", 1}},
    };
    for (const Json& request : refused) {
        Json reply = Send(request);
        EXPECT_EQ(reply["ok"], false) << request.dump();
        // "type must be" is how the JSON library words its own type errors. Finding it would mean
        // that the library's exception text reached the caller.
        const std::string error = reply.value("error", "");
        EXPECT_EQ(error.find("type must be"), std::string::npos) << request.dump() << ": " << error;
    }
    EXPECT_EQ(Send({{"op", "arcade"}})["levelState"], "Ingame_Playing") << "nothing was done";
}

TEST_F(ArcadeIntegrationTest, HoldIsRefusedWhileTheLoadingSceneRuns) {
    // A single platform without deadly pieces: one break completes the level and leads quickly to
    // the loading scene.
    StartLevel(3, ContentWithStages({StageRow(1, "[1,2]", "[0,1]")}));
    ASSERT_EQ(Send({{"op", "hold"}, {"until", "complete"}, {"maxSeconds", 30}})["event"], "complete");
    Send({{"op", "step"}, {"frames", 120}});
    Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/GetCoinsView/bg/Btn_claim"}});
    if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
    ASSERT_EQ(Send({{"op", "until"}, {"condition", "rewardDone"}})["event"], "rewardDone");
    Send({{"op", "press"}});  // on to the next level, through the loading scene
    Send({{"op", "release"}});
    // Checks every 2 frames, up to 120 in all, because longer steps could skip over a short
    // loading scene.
    for (int i = 0; i < 60 && Send({{"op", "scene"}})["scene"] != "Loading"; ++i)
        Send({{"op", "step"}, {"frames", 2}});
    ASSERT_EQ(Send({{"op", "scene"}})["scene"], "Loading");
    EXPECT_EQ(Send({{"op", "hold"}, {"until", "death"}})["ok"], false);
}
