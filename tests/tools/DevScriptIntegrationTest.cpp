// The ./dev entry point's own checks, which run before it installs or builds anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

const std::string kDev = std::string(TORVI_SOURCE_DIR) + "/dev";

// libFuzzer reads a time it cannot parse as "no limit", so these would otherwise run for ever.
TEST(DevScriptTest, FuzzRefusesSecondsThatAreNoWholeNumber) {
    TempDir temp;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"fuzz", "snapshot", "ten"},
                                                 {"fuzz", "snapshot", "10m"},
                                                 {"fuzz", "all", "0"}}) {
        ToolRun run = RunTool(kDev, temp, args);
        EXPECT_EQ(run.exitCode, 2) << args[2];
        EXPECT_NE(run.out.find("whole number of seconds"), std::string::npos) << run.out << run.err;
    }
}

}  // namespace
