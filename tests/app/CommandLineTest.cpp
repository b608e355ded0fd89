// The flags players use: full screen or window (the last one given wins), the log level by name, and
// a clear refusal of a level the program does not know or of a seed it cannot use.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Engine::LogLevel;

// Each row gives the arguments and both expected options. A flag that was not given must stay
// nullopt, not turn into a default, and the row with both window flags expects false because the
// later one wins.
TEST(CommandLineTest, WindowModeAndLogLevelFlags) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> fullscreen;
        std::optional<LogLevel> level;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"--fullscreen"}, true, std::nullopt},
        {{"--windowed"}, false, std::nullopt},
        {{"--fullscreen", "--windowed"}, false, std::nullopt},
        {{"--log-level", "error"}, std::nullopt, LogLevel::Error},
        {{"--log-level", "warn"}, std::nullopt, LogLevel::Warning},
        {{"--log-level", "info"}, std::nullopt, LogLevel::Info},
        {{"--windowed", "--log-level", "debug"}, false, LogLevel::Debug},
    };
    for (const Case& c : cases) {
        std::string line;
        // The joined arguments become the trace text, so a failure inside the loop names its row;
        // the row without arguments leaves an empty trace.
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        Engine::Result<ProgramOptions> parsed = ParseCommandLine(c.args);
        // Asserted, not merely expected, because the next lines read the value through parsed->,
        // which needs a successful parse.
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_EQ(parsed->fullscreen, c.fullscreen);
        EXPECT_EQ(parsed->logLevel, c.level);
    }
}

// The third row shows that a following flag is not swallowed as the value: "--windowed" after
// "--log-level" counts as a missing level, not as an unknown one.
TEST(CommandLineTest, AnUnknownOrMissingLogLevelOrASeedBeyond32BitsIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--log-level", "loud"}, "--log-level needs error, warn, info or debug, not \"loud\""},
        {{"--log-level"}, "--log-level needs a value"},
        {{"--log-level", "--windowed"}, "--log-level needs a value"},
        {{"--seed", "4294967296"}, "--seed must be at most 4294967295, not \"4294967296\""},
    };
    for (const Case& c : cases) {
        Engine::Result<ProgramOptions> parsed = ParseCommandLine(c.args);
        ASSERT_FALSE(parsed) << c.error;
        // The expected text is searched for within the message, so words added around it do not
        // break the test.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
    // The other side of the limit: 4294967295 is 2^32 - 1 and must parse unchanged, while
    // 4294967296, one more, is refused in the table above.
    Engine::Result<ProgramOptions> largest = ParseCommandLine({"--seed", "4294967295"});
    ASSERT_TRUE(largest) << largest.error;
    EXPECT_EQ(largest->seed, 4294967295u);
}

}  // namespace
