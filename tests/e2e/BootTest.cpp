/*
 * Runs the program headless as a separate process and checks its boot from outside, by sending
 * JSON commands and reading the replies. Frames move on when a test sends "step", so a test can
 * look at the state before, during and after the change from the start scene to the game.
 * Preferences and the profile live in the data folder, and a second process on the same folder
 * therefore acts as a restart.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

using Json = ProgramProcess::Json;

namespace {
class BootTest : public ::testing::Test {
protected:
    TempDir dir;
    // The folder belongs to the fixture object, so launches within one test share it and different
    // tests do not. The fixed seed keeps runs repeatable.
    std::vector<std::string> Args() {
        return {"--headless", "--drive", "--seed", "3", "--data-dir", dir.Path()};
    }

    // Runs frames until the start scene has handed over to "Ingame" (or gives up).
    static bool ReachIngame(ProgramProcess& torvi) {
        // Asks before it steps, so the scene is checked at frames 0, 5, 10 and so on up to 95 when
        // called on a fresh process.
        for (int i = 0; i < 20; ++i) {
            if (torvi.Send({{"op", "scene"}})["scene"] == "Ingame") return true;
            torvi.Send({{"op", "step"}, {"frames", 5}});
        }
        return false;
    }
};
}  // namespace

TEST_F(BootTest, FirstBootCountsLoadsTablesAndSwitchesToIngame) {
    ProgramProcess torvi(Args());
    // No frame has been stepped yet, so the program must still be in the start scene.
    EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Start");
    EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "StartScene/startview/loading/progress"}})["exists"],
              true);
    ASSERT_TRUE(ReachIngame(torvi));
    Json boot = torvi.Send({{"op", "boot"}});
    EXPECT_EQ(boot["finished"], true);
    EXPECT_EQ(boot["bootUpTimes"], 1);
    EXPECT_EQ(boot["allowRateUsPopup"], false);
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "boot_up_times"}})["value"], 1);
    EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "TorviFramework"}})["exists"], true)
        << "the host survives the load";
    Json ball = torvi.Send({{"op", "record"}, {"table", "BallData"}, {"index", 0}});
    EXPECT_EQ(ball["ok"], true);
    EXPECT_TRUE(ball["record"].is_object());
    // An unknown table gets a reply with "ok" false, and the program goes on to answer the profile
    // request.
    EXPECT_EQ(torvi.Send({{"op", "record"}, {"table", "Nope"}, {"index", 0}})["ok"], false);
    EXPECT_EQ(torvi.Send({{"op", "profile"}})["ok"], true);
}

TEST_F(BootTest, RateUsPopupIsOfferedFromTheTenthBootWhileStillAllowed) {
    struct Case {
        int bootsBefore, allowRateUs;
        bool expected;
    };
    // The cases share one data folder, so both preferences are written anew each time. This boot
    // is counted too: 8 earlier boots make 9 and no offer, 9 make 10 and an offer, and 20 make 21
    // but the player has declined.
    for (Case c : {Case{8, 1, false}, Case{9, 1, true}, Case{20, 0, false}}) {
        ProgramProcess torvi(Args());
        // Both values must be in place before the first step, since the boot reads and counts them
        // during the frames that follow.
        torvi.Send({{"op", "prefs.set"}, {"key", "boot_up_times"}, {"int", c.bootsBefore}});
        torvi.Send({{"op", "prefs.set"}, {"key", "allow_rate_us"}, {"int", c.allowRateUs}});
        torvi.Send({{"op", "step"}, {"frames", 3}});
        Json boot = torvi.Send({{"op", "boot"}});
        EXPECT_EQ(boot["bootUpTimes"], c.bootsBefore + 1);
        EXPECT_EQ(boot["allowRateUsPopup"], c.expected) << c.bootsBefore << " " << c.allowRateUs;
    }
}

TEST_F(BootTest, EachBootStartsAtTheFirstLevelOfTheCurrentBlockOfFour) {
    {
        ProgramProcess torvi(Args());
        ASSERT_TRUE(ReachIngame(torvi));
        Json profile = torvi.Send({{"op", "profile"}})["profile"];
        ASSERT_TRUE(profile.contains("stage")) << profile.dump();
        // The first run has to be over before its profile file is edited below; the end of the
        // scope also destroys the process object.
        torvi.Send({{"op", "quit"}});
    }
    // Put the stored profile at stage 7, as a player who stopped in the middle of a block.
    std::string folder = dir.Path() + "/json";
    // The profile may be stored under either name; if both files exist, the loop ends with
    // Profile_1.
    std::string profileFile;
    for (const char* name : {"Profile_0", "Profile_1"})
        if (Engine::Files::Exists(folder + "/" + name)) profileFile = folder + "/" + name;
    ASSERT_FALSE(profileFile.empty());
    std::string text;
    ASSERT_TRUE(Engine::Files::ReadText(profileFile, text));
    Json stored = Json::parse(text);
    // Just the stage changes; the other fields go back as they were read, so the file remains a
    // full profile.
    stored["stage"] = 7;
    ASSERT_TRUE(Engine::Files::WriteAtomically(profileFile, stored.dump()));

    ProgramProcess again(Args());
    ASSERT_TRUE(ReachIngame(again));
    // Blocks count from 0, so stages 4 to 7 belong together and 7 goes back to 4.
    EXPECT_EQ(again.Send({{"op", "profile"}})["profile"]["stage"], 4);
}

TEST_F(BootTest, AMissingTableFileStopsTheBootInTheStartScene) {
    // A folder of its own keeps the extra settings file out of the program's data folder.
    TempDir config;
    // Point the table key at a wrong value: the table file no longer decrypts.
    ASSERT_TRUE(Engine::Files::WriteAtomically(
        config.File("bad.json"), R"({"tables":{"dataKey":"WrongKeyWrongKeyWrongKeyWrongKey"}})"));
    std::vector<std::string> args = Args();
    args.insert(args.end(), {"--config", config.File("bad.json")});
    ProgramProcess torvi(args);
    torvi.Send({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Start");
    EXPECT_EQ(torvi.Send({{"op", "boot"}})["finished"], false);
    Json errors = torvi.Send({{"op", "log"}, {"level", "error"}});
    // Exactly one entry after 30 frames: the failed load is reported once and not again on every
    // frame.
    ASSERT_EQ(errors["entries"].size(), 1u) << errors.dump();
    EXPECT_EQ(torvi.Send({{"op", "get"},
                          {"path", "StartScene/startview/loading/progress"},
                          {"component", "Text"},
                          {"field", "text"}})["value"],
              "")
        << "the label stays as authored";
}
