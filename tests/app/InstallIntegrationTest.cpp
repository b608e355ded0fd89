// The game as a player or a packager gets it: `cmake --install` into a fresh prefix lays out what a
// desktop expects, the desktop entry and metainfo pass their validators, the installed game finds its
// data by its own place and reaches the level scene, and both Debian packages install and remove
// cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace {

namespace Files = Engine::Files;

struct Outcome {
    int code = -1;
    std::string output;  // standard output and error together
};

// Runs a command line made only of this test's own paths and fixed words.
Outcome Shell(const std::string& command) {
    Outcome outcome;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return outcome;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) outcome.output.append(buffer, n);
    const int status = pclose(pipe.release());
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool HaveTool(const std::string& name) {
    return Shell("command -v " + name).code == 0;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

class InstallIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new TempDir();
        installed = Shell("cmake --install " + Quoted(TORVI_BUILD_DIR) + " --component game --prefix " +
                          Quoted(prefix->Path()));
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installed.code, 0) << installed.output; }
    static std::string Installed(const std::string& relative) {
        return Files::Join(prefix->Path(), relative);
    }

    static inline TempDir* prefix = nullptr;
    static inline Outcome installed;
};

TEST_F(InstallIntegrationTest, PutsEveryDesktopFileInItsStandardPlace) {
    for (const char* file : {
             "bin/torvi",
             "share/torvi/config/settings.json",
             "share/torvi/data/sounds/sounds.json",
             "share/applications/torvi.desktop",
             "share/metainfo/com.torvi.stackknife.metainfo.xml",
             "share/icons/hicolor/48x48/apps/torvi.png",
             "share/icons/hicolor/128x128/apps/torvi.png",
             "share/icons/hicolor/256x256/apps/torvi.png",
             "share/icons/hicolor/scalable/apps/torvi.svg",
         })
        EXPECT_TRUE(Files::Exists(Installed(file))) << file;
    EXPECT_FALSE(Files::Exists(Installed("share/torvi/data/.assets-stamp"))) << "build bookkeeping stays out";
    Engine::Result<std::string> svg =
        Files::ReadText(Installed("share/icons/hicolor/scalable/apps/torvi.svg"));
    ASSERT_TRUE(svg) << svg.error;
    EXPECT_EQ(svg->rfind("<svg ", 0), 0u);
}

TEST_F(InstallIntegrationTest, DesktopEntryAndMetainfoPassTheirValidators) {
    if (!HaveTool("desktop-file-validate") || !HaveTool("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing: run ./dev setup";
    Outcome desktop = Shell("desktop-file-validate " + Quoted(Installed("share/applications/torvi.desktop")));
    EXPECT_EQ(desktop.code, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << "warnings count as faults";
    Outcome metainfo = Shell("appstreamcli validate --no-net " +
                             Quoted(Installed("share/metainfo/com.torvi.stackknife.metainfo.xml")));
    EXPECT_EQ(metainfo.code, 0) << metainfo.output;
}

TEST_F(InstallIntegrationTest, TheInstalledGameRunsHeadlessToTheLevelScene) {
    TempDir run;
    std::string commands;
    for (int i = 0; i < 20; ++i) commands += "{\"op\":\"step\",\"frames\":5}\n{\"op\":\"scene\"}\n";
    ASSERT_TRUE(Files::WriteAtomically(run.File("commands"), commands));
    // HOME points at the empty folder: the run must not need anything of the build tree or the user's.
    Outcome game = Shell("cd " + Quoted(run.Path()) + " && HOME=" + Quoted(run.Path()) +
                         " XDG_DATA_HOME= XDG_CONFIG_HOME= " + Quoted(Installed("bin/torvi")) +
                         " --headless --drive --seed 3 --log-level error --data-dir " +
                         Quoted(run.File("profile")) + " < commands");
    EXPECT_EQ(game.code, 0) << game.output;
    EXPECT_NE(game.output.find("\"scene\":\"Ingame\""), std::string::npos) << game.output;
}

TEST_F(InstallIntegrationTest, BothDebianPackagesInstallAndRemoveCleanly) {
    if (!HaveTool("cpack") || !HaveTool("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb missing";
    TempDir work;
    // Packages go to packages/ under the folder cpack runs in.
    Outcome built =
        Shell("cd " + Quoted(work.Path()) + " && cpack -G DEB --config " +
              Quoted(std::string(TORVI_BUILD_DIR) + "/CPackConfig.cmake") + " -B " + Quoted(work.Path()));
    ASSERT_EQ(built.code, 0) << built.output;
    const std::string game = work.File("packages/torvi_" TORVI_VERSION "_amd64.deb");
    const std::string service = work.File("packages/corvane-server_" TORVI_VERSION "_amd64.deb");

    struct Expected {
        std::string package;
        std::vector<std::string> files;
    } expected[] = {
        {game,
         {"./usr/bin/torvi", "./usr/share/applications/torvi.desktop",
          "./usr/share/icons/hicolor/scalable/apps/torvi.svg", "./usr/share/torvi/config/settings.json"}},
        {service, {"./usr/bin/corvane-server"}},
    };
    for (const Expected& e : expected) {
        Outcome contents = Shell("dpkg-deb -c " + Quoted(e.package));
        ASSERT_EQ(contents.code, 0) << contents.output;
        for (const std::string& file : e.files)
            EXPECT_NE(contents.output.find(file), std::string::npos) << file;
    }
    EXPECT_EQ(Shell("dpkg-deb -c " + Quoted(game)).output.find("corvane-server"), std::string::npos)
        << "the service is a package of its own";

    if (geteuid() != 0) GTEST_SKIP() << "installing with dpkg needs root; the contents were checked";
    // A root of its own: an empty dpkg database, so the libraries the packages depend on are absent
    // there (they are on this machine) and the install is told to go on without them.
    TempDir root;
    ASSERT_EQ(Shell("mkdir -p " + Quoted(root.File("var/lib/dpkg/info")) + " " +
                    Quoted(root.File("var/lib/dpkg/updates")) + " && touch " +
                    Quoted(root.File("var/lib/dpkg/status")))
                  .code,
              0);
    const std::string dpkg = "dpkg --root=" + Quoted(root.Path()) + " ";
    Outcome install = Shell(dpkg + "--force-depends -i " + Quoted(game) + " " + Quoted(service));
    ASSERT_EQ(install.code, 0) << install.output;
    EXPECT_TRUE(Files::Exists(root.File("usr/bin/torvi")));
    EXPECT_TRUE(Files::Exists(root.File("usr/bin/corvane-server")));
    // The dependencies a fresh machine would fetch are all satisfied on this one.
    Outcome check = Shell("dpkg --dry-run -i " + Quoted(game) + " " + Quoted(service));
    EXPECT_EQ(check.output.find("dependency problems"), std::string::npos) << check.output;

    Outcome remove = Shell(dpkg + "-r torvi corvane-server");
    ASSERT_EQ(remove.code, 0) << remove.output;
    EXPECT_EQ(Shell("find " + Quoted(root.Path()) + " -type f -not -path '*/var/lib/dpkg/*'").output, "")
        << "every file went";
}

}  // namespace
