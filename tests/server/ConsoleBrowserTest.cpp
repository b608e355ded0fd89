// The operator console in a real headless Chromium (tests/server/console_browser.py drives it over
// the DevTools protocol): a wrong password and a post without its CSRF token are refused, a pending
// cash-out is approved and the ledger shows it. Screenshots: <build>/test-output/console-browser/.
// Skipped only where no Chromium is installed (./dev setup installs it); under CI that is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/ConsoleBrowser.h"
#include "support/ToolRun.h"

namespace Corvane {
namespace {

std::string FindChromium() {
    if (const char* set = std::getenv("TORVI_CHROMIUM"); set && *set) return set;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        for (const char* name : {"chromium", "chromium-browser"}) {
            std::filesystem::path candidate = std::filesystem::path(dirs.substr(at, end - at)) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        at = end + 1;
    }
    return {};
}

bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n" && std::filesystem::file_size(file) > 1000;
}

using ConsoleInChromium = ConsoleFixture;

TEST_F(ConsoleInChromium, ApprovesAPendingCashOutAndRefusesAWrongPasswordAndAPostWithoutItsToken) {
    std::string chromium = FindChromium();
    if (chromium.empty()) {
        if (std::getenv("CI")) FAIL() << "no chromium on PATH; ./dev setup installs it";
        GTEST_SKIP() << "no chromium on PATH (./dev setup installs it)";
    }
    PendingCashOut("browser-device");
    std::filesystem::path out = std::filesystem::path(TORVI_BUILD_DIR) / "test-output" / "console-browser";
    std::filesystem::remove_all(out);

    ToolRun run =
        RunTool("/usr/bin/env", temp_,
                {"python3", std::string(TORVI_SOURCE_DIR) + "/tests/server/console_browser.py", "--chromium",
                 chromium, "--console", "http://127.0.0.1:" + std::to_string(Host().AdminPort()),
                 "--password-file", temp_.File("console-password"), "--cashout", "1", "--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    auto approved = Host().GetStore().ReviewCashOuts("approved", 0);
    ASSERT_TRUE(approved) << approved.error;
    ASSERT_EQ(approved->size(), 1u);
    EXPECT_EQ((*approved)[0].row.id, 1);
    EXPECT_EQ((*approved)[0].decidedBy, "operator");
    for (const char* shot : {"1-wrong-password.png", "2-pending.png", "3-no-token-refused.png",
                             "4-ledger-approved.png", "5-audit.png", "6-players.png"})
        EXPECT_TRUE(IsPng(out / shot)) << shot;
}

}  // namespace
}  // namespace Corvane
