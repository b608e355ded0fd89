/*
 * Runs the real program as a child process and judges it from outside. One group of tests drives
 * it over a line protocol, a JSON command in and a JSON reply out, and covers the engine commands,
 * bad input and saved preferences. The other group starts it with command lines and settings files
 * and checks exit codes and printed text. Each test works in its own temporary folder, so a second
 * process started on that folder acts as a restart of the same installation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace {
class DriverTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> Args() {
        // The fixed seed makes runs repeatable, and the data folder is the same on every call
        // within a test, which the restart tests rely on.
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.Path()};
    }
};
}  // namespace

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
    // The count is exactly 3, so the commands before this one ran no frames: time moves only when
    // a command asks for it.
    EXPECT_EQ(step["frame"], 3);
    auto advance = torvi.Send({{"op", "advance"}, {"seconds", 1.0}});
    // One second of game time is 60 frames.
    EXPECT_EQ(advance["frames"], 60);

    EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "Nowhere"}})["exists"], false);

    // A key that was never set gives null and not an error. The comparison also holds for a reply
    // without a value, since operator[] yields null for a missing key.
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "coins"}})["value"], nullptr);
    EXPECT_EQ(torvi.Send({{"op", "prefs.set"}, {"key", "coins"}, {"int", 5}})["ok"], true);
    EXPECT_EQ(torvi.Send({{"op", "prefs.set"}, {"key", "name"}, {"string", "Ann"}})["ok"], true);
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "coins"}})["value"], 5);
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "name"}})["value"], "Ann");

    // 86400 seconds is one day, and the reply gives the resulting shift.
    auto shifted = torvi.Send({{"op", "clock.shift"}, {"seconds", 86400}});
    EXPECT_EQ(shifted["shift"], 86400);
    EXPECT_TRUE(torvi.Send({{"op", "log"}})["entries"].is_array());
    EXPECT_EQ(torvi.Send({{"op", "screenshot"}, {"file", dir.File("shot.png")}})["ok"], true);
    // Looked for right after the reply, so the file must be complete by the time the command
    // answers.
    EXPECT_TRUE(Engine::Files::Exists(dir.File("shot.png")));
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(DriverTest, BadInputGetsAnErrorAndTheDriverGoesOn) {
    ProgramProcess torvi(Args());
    // In order: no JSON, JSON that is not an object, no op, an unknown op, an argument of the
    // wrong type, an object that does not exist, and a command lacking its value. They go through
    // SendLine, which takes raw text, while Send takes only JSON.
    for (std::string bad :
         {"not json", "[1,2]", R"({"no":"op"})", R"({"op":"fly"})", R"({"op":"step","frames":"x"})",
          R"({"op":"get","path":"Nowhere","component":"Transform"})", R"({"op":"prefs.set","key":"k"})"}) {
        // With exceptions turned off, an unreadable reply becomes a discarded value, which
        // is_object then reports as a failure along with the input that caused it.
        auto reply = ProgramProcess::Json::parse(torvi.SendLine(bad), nullptr, false);
        ASSERT_TRUE(reply.is_object()) << bad;
        EXPECT_EQ(reply["ok"], false) << bad;
        EXPECT_TRUE(reply["error"].is_string()) << bad;
    }
    // The same process still answers normally after all seven errors.
    EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Start");
    EXPECT_EQ(torvi.Wait(), 0) << "end of input ends the program normally";
}

TEST_F(DriverTest, PreferencesSurviveARestart) {
    {
        // The inner block makes sure the first process is gone before the second opens the folder,
        // so 42 can only come from disk.
        ProgramProcess torvi(Args());
        torvi.Send({{"op", "prefs.set"}, {"key", "level"}, {"int", 42}});
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
    ProgramProcess again(Args());
    EXPECT_EQ(again.Send({{"op", "prefs.get"}, {"key", "level"}})["value"], 42);
}

TEST_F(DriverTest, AReadOnlyDataFolderIsSaidPlainlyAndStoredValuesAreStillRead) {
    {
        // The value is stored while the folder can still be written; the second run must read it
        // back but cannot replace it.
        ProgramProcess torvi(Args());
        EXPECT_EQ(torvi.Send({{"op", "prefs.set"}, {"key", "level"}, {"int", 42}})["ok"], true);
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
    // Declared before the second process and so destroyed after it: the folder stays read-only for
    // the whole run.
    ReadOnlyFolder readOnly(dir.Path());
    // Some accounts, such as root, can write in spite of the permissions, and then there is
    // nothing to test.
    if (readOnly.Writable()) GTEST_SKIP() << "this machine cannot make a folder read-only";
    ProgramProcess torvi(Args());
    // This is the first command and no frame has been stepped, so the message must already be up
    // after the start.
    auto toasts = torvi.Send({{"op", "toasts"}});
    ASSERT_TRUE(toasts["current"].is_string()) << toasts.dump();
    EXPECT_NE(toasts["current"].get<std::string>().find("Progress cannot be saved"), std::string::npos);
    auto errors = torvi.Send({{"op", "log"}, {"level", "error"}})["entries"];
    // Searches the dumped array as one text, so the message may be in any entry.
    EXPECT_NE(errors.dump().find("Progress cannot be saved: cannot write into"), std::string::npos)
        << errors.dump();

    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "level"}})["value"], 42);
    // The failed save is reported in the reply to the command itself, so a caller does not have to
    // read the log to learn of it.
    auto refused = torvi.Send({{"op", "prefs.set"}, {"key", "level"}, {"int", 43}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("not saved"), std::string::npos) << refused.dump();
    EXPECT_EQ(torvi.Send({{"op", "step"}, {"frames", 30}})["ok"], true) << "the game keeps running";
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST(CommandLineTest, BadFlagsPrintOneLineAndTheUsageWithExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // Separates a missing value from one of the wrong kind, and an empty text from both, since
    // each has its own message.
    std::vector<Case> cases = {
        {{"--fly"}, "torvi: unknown option \"--fly\""},
        {{"--frames"}, "torvi: --frames needs a value"},
        {{"--frames", "ten"}, "torvi: --frames needs a whole number of frames, not \"ten\""},
        {{"--seed", "-3"}, "torvi: --seed needs a non-negative whole number, not \"-3\""},
        {{"--data-dir", ""}, "torvi: --data-dir needs a folder, not an empty text"},
        {{"--config", ""}, "torvi: --config needs a settings file, not an empty text"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(ProgramProcess::Run(c.args, &out, &err), 2);
        // Only the first line is compared in full; the usage text after it may change freely as
        // long as it contains its heading.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
        EXPECT_NE(err.find("usage: torvi"), std::string::npos);
    }
}

TEST(CommandLineTest, ABrokenConfigurationStopsWithOneLineAndExitCode2) {
    TempDir dir;
    struct Case {
        std::string settings, line;
    };
    // Each line is the beginning of the expected message, not all of it: the first case, for
    // example, stops just before the file path.
    const Case cases[] = {
        {R"({"app":{"version":5}})", "torvi: setting \"app.version\" must be a text, not 5 (in \""},
        {R"({"window":{"width":"wide"}})",
         "torvi: setting \"window.width\" must be a whole number, not \"wide\""},
        {R"({"plugins":{"developerEmail":["a@b.c"]}})",
         "torvi: setting \"plugins.developerEmail\" must be a text"},
        {R"({"tables":{"dataKey":null}})", "torvi: setting \"tables.dataKey\" must be a text, not null"},
        {R"({"app": )",
         "torvi: settings file \"" + dir.File("overlay.json") + "\" is not valid JSON: parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), c.settings));
        // Even --version must fail on broken settings, not just a run that opens the game. The
        // first element spells out its type because the list's element type is deduced from it;
        // the bare braces after it offer none.
        for (std::vector<std::string> run :
             {std::vector<std::string>{"--version"},
              {"--headless", "--frames", "1", "--data-dir", dir.File("data")}}) {
            run.insert(run.end(), {"--config", dir.File("overlay.json")});
            std::string out, err;
            EXPECT_EQ(ProgramProcess::Run(run, &out, &err), 2) << run[0];
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
            // Unlike a bad flag, a bad setting prints no usage text, and a single line break
            // proves it.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message: " << err;
            EXPECT_EQ(out, "");
        }
    }
}

TEST(CommandLineTest, HelpVersionAndAFixedNumberOfHeadlessFrames) {
    TempDir dir;
    std::string out;
    // Help that was asked for goes to standard output with exit code 0, while the usage after a
    // bad flag goes to the error output with code 2.
    EXPECT_EQ(ProgramProcess::Run({"--help"}, &out, nullptr), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(ProgramProcess::Run({"--version"}, &out, nullptr), 0);
    EXPECT_EQ(out.rfind("torvi ", 0), 0u);
    // Without the driver, the frame count alone must bring the program to a normal end. The data
    // folder keeps the run away from any real saved progress.
    EXPECT_EQ(
        ProgramProcess::Run({"--headless", "--frames", "30", "--data-dir", dir.Path()}, nullptr, nullptr), 0);
}
