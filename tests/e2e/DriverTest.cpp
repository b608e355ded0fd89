/*
 * Checks the program's two outer interfaces by running it as a child process: the JSON commands of
 * the driver and the command line. The driver tests hold a conversation with one process through
 * Send, or through SendLine for raw text, and look at the "ok" flag and the fields of the replies.
 * The command line tests use the static Run instead, which waits for the program and hands back
 * its exit code and output.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {
class DriverTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> Args() {
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.Path()};
    }
};
}  // namespace

// One long conversation in which later answers depend on earlier commands, so the order of the
// steps matters.
TEST_F(DriverTest, AnswersEngineCommands) {
    ProgramProcess torvi(Args());
    auto scene = torvi.Send({{"op", "scene"}});
    EXPECT_EQ(scene["ok"], true);
    EXPECT_EQ(scene["scene"], "Start");

    auto found = torvi.Send({{"op", "find"}, {"path", "StartScene"}});
    EXPECT_EQ(found["exists"], true);
    EXPECT_EQ(found["active"], true);
    EXPECT_EQ(found["components"][0], "RectTransform");
    EXPECT_EQ(found["components"][1], "Canvas");

    auto step = torvi.Send({{"op", "step"}, {"frames", 3}});
    // "frame" is a running count since the start; it is 3 because nothing was stepped before.
    EXPECT_EQ(step["frame"], 3);
    auto advance = torvi.Send({{"op", "advance"}, {"seconds", 1.0}});
    // One second gives 60 frames, so a driven frame stands for 1/60 s.
    EXPECT_EQ(advance["frames"], 60);

    EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "Nowhere"}})["exists"], false);

    // A key that was never set answers null; this has to be asked before "coins" is stored below.
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "coins"}})["value"], nullptr);
    EXPECT_EQ(torvi.Send({{"op", "prefs.set"}, {"key", "coins"}, {"int", 5}})["ok"], true);
    EXPECT_EQ(torvi.Send({{"op", "prefs.set"}, {"key", "name"}, {"string", "Ann"}})["ok"], true);
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "coins"}})["value"], 5);
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "name"}})["value"], "Ann");

    // 86400 seconds are 24 * 60 * 60, one whole day.
    auto shifted = torvi.Send({{"op", "clock.shift"}, {"seconds", 86400}});
    EXPECT_EQ(shifted["shift"], 86400);
    EXPECT_TRUE(torvi.Send({{"op", "log"}})["entries"].is_array());
    EXPECT_EQ(torvi.Send({{"op", "screenshot"}, {"file", dir.File("shot.png")}})["ok"], true);
    // The picture must be on disk by the time the reply arrives.
    EXPECT_TRUE(Engine::Files::Exists(dir.File("shot.png")));
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(DriverTest, BadInputGetsAnErrorAndTheDriverGoesOn) {
    ProgramProcess torvi(Args());
    // From first to last: no JSON, JSON that is no object, no "op", an unknown "op", a value of
    // the wrong type, an object that does not exist, and a preference without a value.
    for (std::string bad :
         {"not json", "[1,2]", R"({"no":"op"})", R"({"op":"fly"})", R"({"op":"step","frames":"x"})",
          R"({"op":"get","path":"Nowhere","component":"Transform"})", R"({"op":"prefs.set","key":"k"})"}) {
        // SendLine passes the text on as it stands, which lets the loop send lines that are not
        // JSON. With exceptions off, an unreadable reply becomes a discarded value and fails the
        // is_object check, which names the bad line.
        auto reply = ProgramProcess::Json::parse(torvi.SendLine(bad), nullptr, false);
        ASSERT_TRUE(reply.is_object()) << bad;
        EXPECT_EQ(reply["ok"], false) << bad;
        EXPECT_TRUE(reply["error"].is_string()) << bad;
    }
    EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Start");
    // No "quit" was sent here, unlike in the other tests that wait.
    EXPECT_EQ(torvi.Wait(), 0) << "end of input ends the program normally";
}

TEST_F(DriverTest, PreferencesSurviveARestart) {
    {
        ProgramProcess torvi(Args());
        torvi.Send({{"op", "prefs.set"}, {"key", "level"}, {"int", 42}});
        torvi.Send({{"op", "quit"}});
        // Waiting for the exit makes sure the first process is done with the data folder before
        // the second one reads it.
        EXPECT_EQ(torvi.Wait(), 0);
    }
    ProgramProcess again(Args());
    EXPECT_EQ(again.Send({{"op", "prefs.get"}, {"key", "level"}})["value"], 42);
}

TEST(CommandLineTest, BadFlagsPrintOneLineAndTheUsageWithExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // Covers an unknown flag, a missing value, a value that is no number and a negative one. "-3"
    // has to be taken as the value of --seed, not as another flag.
    std::vector<Case> cases = {
        {{"--fly"}, "torvi: unknown option \"--fly\""},
        {{"--frames"}, "torvi: --frames needs a value"},
        {{"--frames", "ten"}, "torvi: --frames needs a whole number of frames, not \"ten\""},
        {{"--seed", "-3"}, "torvi: --seed needs a non-negative whole number, not \"-3\""},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(ProgramProcess::Run(c.args, &out, &err), 2);
        // Without a line break find() gives npos and substr() returns the whole text, so the
        // comparison still works.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
        EXPECT_NE(err.find("usage: torvi"), std::string::npos);
    }
}

TEST(CommandLineTest, HelpVersionAndAFixedNumberOfHeadlessFrames) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(ProgramProcess::Run({"--help"}, &out, nullptr), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(ProgramProcess::Run({"--version"}, &out, nullptr), 0);
    // rfind with position 0 can match just at the start, which makes this a test for the prefix.
    EXPECT_EQ(out.rfind("torvi ", 0), 0u);
    // Without --drive nobody steps the program; it runs its 30 frames and ends by itself.
    EXPECT_EQ(
        ProgramProcess::Run({"--headless", "--frames", "30", "--data-dir", dir.Path()}, nullptr, nullptr), 0);
}
