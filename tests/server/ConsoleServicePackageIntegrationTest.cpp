// What the service's package installs: the program, its sandboxed systemd unit, the sample config
// the console and the unit agree with, the dashboard; and `--check-config` of the installed program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

// Runs `cmake --install` once for the suite into a temporary prefix, then checks what arrived
// there. Most tests first assert `installed_`, so a failed install shows its own log instead of a
// row of missing files. The unit, the sample config and the set-up script are read as text and
// compared with one another, so a path or user name changed in one of them alone fails here. The
// installed program is also run with `--check-config`, while the sandbox rating reads the unit
// from the source tree and needs no install.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SourceFile(const std::string& relative) {
    return std::string(TORVI_SOURCE_DIR) + "/" + relative;
}

// The value of `Key=` in the unit, the last one when repeated; "" when absent.
std::string UnitValue(const std::string& unit, const std::string& key) {
    // The match is anchored at the line start and includes the `=`, so asking for `ExecStart`
    // passes over an `ExecStartPre=` line. The loop doesn't stop at the first hit: `User=a`
    // followed by `User=b` gives "b". Section headers are ignored, so a key counts wherever it
    // stands.
    std::istringstream lines(unit);
    std::string line, value;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0) value = line.substr(key.size() + 1);
    return value;
}

class ConsoleServicePackage : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the tests share one
    // install. The outcome is kept in statics rather than asserted here, and each test then
    // reports it with the log.
    static void SetUpTestSuite() {
        prefix_ = new TempDir();
        TempDir logs;
        ToolRun install = RunTool(
            "/usr/bin/env", logs,
            {"cmake", "--install", TORVI_BUILD_DIR, "--component", "service", "--prefix", prefix_->Path()});
        installLog_ = install.out + install.err;
        installed_ = install.exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // `relative` must not begin with a slash: joining an absolute path with `/` drops the left
    // side, and the test would look at the machine's own files instead of the prefix.
    fs::path Installed(const std::string& relative) { return fs::path(prefix_->Path()) / relative; }

    static TempDir* prefix_;
    static std::string installLog_;
    static bool installed_;
};
TempDir* ConsoleServicePackage::prefix_ = nullptr;
std::string ConsoleServicePackage::installLog_;
bool ConsoleServicePackage::installed_ = false;

TEST_F(ConsoleServicePackage, InstallsTheProgramUnitSampleConfigDashboardAndManual) {
    ASSERT_TRUE(installed_) << installLog_;
    for (const char* file :
         {"bin/corvane-server", "lib/systemd/system/corvane-server.service",
          "share/corvane-server/config.json", "share/corvane-server/dashboards/corvane-server.json",
          "share/doc/corvane-server/service.md"})
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
}

TEST_F(ConsoleServicePackage, TheUnitIsSandboxedAndAgreesWithTheConfigAndScripts) {
    ASSERT_TRUE(installed_) << installLog_;
    std::string unit = ReadAll(Installed("lib/systemd/system/corvane-server.service"));
    const std::pair<const char*, const char*> required[] = {
        {"User", "corvane"},
        {"NoNewPrivileges", "yes"},
        {"ProtectSystem", "strict"},
        {"PrivateTmp", "yes"},
        {"ProtectHome", "yes"},
        {"PrivateDevices", "yes"},
        {"StateDirectory", "corvane-server"},
    };
    // An absent key comes back as "", which equals none of the required values, so a deleted line
    // fails just like a changed one.
    for (const auto& [key, value] : required) EXPECT_EQ(UnitValue(unit, key), value) << key;
    EXPECT_EQ(UnitValue(unit, "ExecStart"),
              "/usr/bin/corvane-server --config /etc/corvane-server/config.json");
    // A bad configuration exits 2 and stays down. systemd applies that exception to the main process
    // only, so the check must not run as a pre-start command, which would be restarted.
    EXPECT_EQ(UnitValue(unit, "RestartPreventExitStatus"), "2");
    // "" covers both a unit without the line and one whose last such line is empty.
    EXPECT_EQ(UnitValue(unit, "ExecStartPre"), "");

    // The system is read-only to the service: its database must sit in its state folder.
    std::ifstream sample(Installed("share/corvane-server/config.json"));
    // The last two arguments turn exceptions off and allow comments. A parse error then gives a
    // discarded value, which the next line tests.
    auto config = nlohmann::json::parse(sample, nullptr, false, true);
    ASSERT_FALSE(config.is_discarded());
    // `rfind(prefix, 0)` finds a match only at position 0, so it works as a starts-with test. With
    // `StateDirectory=corvane-server` the prefix is `sqlite:/var/lib/corvane-server/`; its closing
    // slash keeps out a sibling folder such as `corvane-server-old`.
    EXPECT_EQ(config.value("db", "").rfind("sqlite:/var/lib/" + UnitValue(unit, "StateDirectory") + "/", 0),
              0u);
    // The set-up before each start makes the user the unit runs as, the config it reads and the
    // password file the sample names, from the files the package installs.
    EXPECT_EQ(UnitValue(unit, "Requires"), "corvane-server-setup.service");
    std::string setup = ReadAll(Installed("lib/corvane-server/setup"));
    EXPECT_NE(setup.find(config["console"].value("passwordFile", "?")), std::string::npos);
    EXPECT_NE(setup.find("/usr/share/corvane-server/config.json"), std::string::npos);
    EXPECT_NE(setup.find("/usr/lib/sysusers.d/corvane-server.conf"), std::string::npos);
    // A sysusers.d line that begins with `u` creates a user. The space after the name matters:
    // without it, `u corvane-server` would pass for the user `corvane`.
    EXPECT_NE(
        ReadAll(Installed("lib/sysusers.d/corvane-server.conf")).find("u " + UnitValue(unit, "User") + " "),
        std::string::npos);
    std::string setupUnit = ReadAll(Installed("lib/systemd/system/corvane-server-setup.service"));
    EXPECT_EQ(UnitValue(setupUnit, "ExecStart"), "/usr/lib/corvane-server/setup");
}

TEST_F(ConsoleServicePackage, SystemdRatesTheSandboxSafe) {
    if (access("/usr/bin/systemd-analyze", X_OK) != 0) GTEST_SKIP() << "no systemd-analyze";
    TempDir logs;
    // `--offline=yes` rates the unit file itself, with no need for it to be loaded, and
    // `--threshold` makes the exit code non-zero when the exposure is above the given value.
    ToolRun rating = RunTool("/usr/bin/systemd-analyze", logs,
                             {"security", "--offline=yes", "--threshold=20",
                              SourceFile("packaging/service/corvane-server.service")});
    // Shows the end of the report, at most 400 characters. The condition keeps the unsigned
    // subtraction from wrapping: 1000 characters start at 600, 150 start at 0.
    EXPECT_EQ(rating.exitCode, 0) << rating.out.substr(rating.out.size() > 400 ? rating.out.size() - 400 : 0);
}

TEST_F(ConsoleServicePackage, TheSetUpIsAnExecutableShellScript) {
    ASSERT_TRUE(installed_) << installLog_;
    std::string path = Installed("lib/corvane-server/setup").string();
    // The word `struct` is required, because the function `stat` hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    TempDir logs;
    // `-n` makes the shell parse the script without running it, so a syntax error is found while
    // the set-up's commands stay unexecuted.
    EXPECT_EQ(RunTool("/bin/sh", logs, {"-n", path}).exitCode, 0);
}

TEST_F(ConsoleServicePackage, CheckConfigExitsZeroOrTwoWithTheReason) {
    ASSERT_TRUE(installed_) << installLog_;
    TempDir temp;
    std::string program = Installed("bin/corvane-server").string();
    std::string sample = Installed("share/corvane-server/config.json").string();
    std::string password = temp.File("pw");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its mode is changed and the program reads it.
    std::ofstream(password) << "a-console-password\n";
    chmod(password.c_str(), 0600);
    std::string db = "sqlite:" + temp.File("db");

    // The sample's own database path lies under /var/lib, so the command line replaces that path
    // and the password file with ones in the temporary folder. The rest of the sample is checked
    // as shipped.
    ToolRun good =
        RunTool(program, temp,
                {"--check-config", "--config", sample, "--db", db, "--console-password-file", password});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find("valid"), std::string::npos);
    EXPECT_FALSE(fs::exists(temp.File("db")));  // a check creates nothing

    std::string unknown = temp.File("unknown.json");
    // The comment in the text has to be accepted, leaving the misspelt key as the thing to report,
    // by its dotted path.
    std::ofstream(unknown) << "{ // a comment\n \"console\": {\"passwordFlie\": \"x\"} }";
    // Each row pairs a command line with the words its error output must contain. The folder
    // `no/folder` is deliberately not made.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--check-config", "--config", sample, "--db", db, "--console-password-file", temp.File("absent")},
         "cannot be read"},
        {{"--check-config", "--config", unknown}, "unknown key console.passwordFlie"},
        {{"--check-config", "--db", "sqlite:" + temp.File("no/folder/db")}, "db folder"},
    };
    for (const auto& [args, reason] : bad) {
        ToolRun run = RunTool(program, temp, args);
        EXPECT_EQ(run.exitCode, 2) << reason;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("a-console-password"), std::string::npos);
    }
}

}  // namespace
}  // namespace Corvane
