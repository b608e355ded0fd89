// Runs the real torvi-bundle program: packing is deterministic, what it packs opens as the version it
// reports, and the hub bundle of the build and of an install is the one their settings name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentBundle.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {
namespace fs = std::filesystem;
using Engine::Files::ReadText;

const std::string kTool = std::string(TORVI_BUILD_DIR) + "/torvi-bundle";

// Makes the parent folders first. An ASSERT returns only from this helper, so a failed write is
// recorded but the caller goes on.
void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(path)));
    ASSERT_TRUE(Engine::Files::WriteAtomically(path, text));
}

class TorviBundleIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written out of path order, so the packer has to sort.
        Write(temp.File("in/sprites/hub/coin.png"), std::string(3000, '\x7f'));
        Write(temp.File("in/scenes/GameScene.json"), R"({"roots":[]})");
        Write(temp.File("in/sprites/hub.json"), R"({"collection":"hub","sprites":[]})");
        Write(temp.File("in/View/Panel.json"), "{}");
        Write(temp.File("settings.json"), R"({"app":{"version":"1"},"content":{"hubBundleHash":""}})");
    }
    // Packs temp/in under the name gamescene. Extra options go at the end, so a test can add the
    // settings options or one the tool does not know.
    ToolRun Pack(const std::string& out, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"pack", "--name", "gamescene", "--in", temp.File("in"), "--out", out};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTool(kTool, temp, args);
    }
    // A member, so each test gets a fresh folder that is removed after it.
    TempDir temp;
};

TEST_F(TorviBundleIntegrationTest, TwoPacksOfTheSameFolderAreByteIdentical) {
    ToolRun first = Pack(temp.File("one.zip"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the zip clock's 2 s steps
    // The content is the same but the write time is new, so a packer that stored file times would
    // give different bytes.
    fs::last_write_time(temp.File("in/View/Panel.json"), fs::file_time_type::clock::now());
    ToolRun second = Pack(temp.File("two.zip"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(*ReadText(temp.File("one.zip")), *ReadText(temp.File("two.zip")));
    // The tool prints the version, so the same bytes must also give the same version.
    EXPECT_EQ(first.out, second.out);
}

TEST_F(TorviBundleIntegrationTest, APackOpensAsTheVersionItWritesIntoTheSettings) {
    // With these options the version printed on stdout is also written at the dotted key
    // content.hubBundleHash of a new settings file.
    ToolRun run =
        Pack(temp.File("gamescene"), {"--settings-in", temp.File("settings.json"), "--settings-out",
                                      temp.File("out.json"), "--hash-key", "content.hubBundleHash"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto settings = nlohmann::json::parse(*ReadText(temp.File("out.json")));
    std::string version = settings["content"]["hubBundleHash"];
    EXPECT_EQ(run.out, version + "\n");
    EXPECT_EQ(settings["app"]["version"], "1") << "the other settings are kept";

    // Opening with the version taken from the written settings shows that file and settings belong
    // together.
    auto bundle = Engine::ContentBundle::FromFile(temp.File("gamescene"), version);
    ASSERT_TRUE(bundle) << bundle.error;
    EXPECT_EQ(bundle->Manifest().scenes, std::vector<std::string>{"GameScene"});
    EXPECT_EQ(bundle->Manifest().collections, std::vector<std::string>{"hub"});
    ASSERT_EQ(bundle->Files().size(), 4u);
    // Entries are in byte order, where upper case comes before lower case, so View/ precedes
    // scenes/ and sprites/.
    EXPECT_EQ(bundle->Files().begin()->first, "View/Panel.json");
}

TEST_F(TorviBundleIntegrationTest, RefusesAFolderOfMoreFilesThanTheLoaderTakes) {
    fs::create_directories(temp.File("in/View/many"));
    // The fixture's four files come on top of these, so the folder holds maxEntries + 4 files.
    for (size_t i = 0; i < Engine::BundleLimits{}.maxEntries; ++i)
        std::ofstream(temp.File("in/View/many/" + std::to_string(i) + ".json")) << "{}";
    ToolRun run = Pack(temp.File("many.zip"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the game would refuse this bundle"), std::string::npos) << run.err;
    // A refused pack leaves no file at the output path.
    EXPECT_FALSE(fs::exists(temp.File("many.zip")));
}

TEST_F(TorviBundleIntegrationTest, RefusesLinksAndBadCommandLines) {
    // The input folder now holds a link to a file outside it; the whole pack is refused.
    fs::create_symlink("/etc/passwd", temp.File("in/View/link"));
    EXPECT_EQ(Pack(temp.File("linked.zip")).exitCode, 1);
    EXPECT_FALSE(fs::exists(temp.File("linked.zip")));
    // The codes differ by cause: 2 for a command line with a missing or unknown option, 1 for a
    // complete one whose bundle name or input is refused.
    EXPECT_EQ(RunTool(kTool, temp, {"pack", "--name", "x"}).exitCode, 2);
    EXPECT_EQ(Pack(temp.File("typo.zip"), {"--hashkey", "content.hubBundleHash"}).exitCode, 2)
        << "an unknown option is refused, not ignored";
    EXPECT_FALSE(fs::exists(temp.File("typo.zip")));
    EXPECT_EQ(
        RunTool(kTool, temp, {"pack", "--name", "../x", "--in", temp.File("in"), "--out", temp.File("x")})
            .exitCode,
        1);
}

// Where the game runs from: the build tree, and the folder `cmake --install` lays out (what the Debian
// package holds), whose settings must name the bundle installed beside them.
TEST_F(TorviBundleIntegrationTest, TheHubBundleIsTheVersionTheShippedSettingsName) {
    const std::string build = TORVI_BUILD_DIR;
    // RunTool does not search PATH, so env is started by its full path and finds cmake. The game
    // component goes under temp/p, away from the system folders.
    ToolRun install =
        RunTool("/usr/bin/env", temp,
                {"cmake", "--install", build, "--component", "game", "--prefix", temp.File("p")});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    struct Layout {
        std::string settings, data;
    };
    // Both layouts get the same checks: the version in settings.json has to open the bundle beside
    // it.
    for (const Layout& layout :
         {Layout{build + "/config", build + "/data"},
          Layout{temp.File("p/share/torvi/config"), temp.File("p/share/torvi/data")}}) {
        SCOPED_TRACE(layout.settings);
        auto settings = nlohmann::json::parse(*ReadText(layout.settings + "/settings.json"));
        std::string version = settings["content"]["hubBundleHash"];
        auto bundle = Engine::ContentBundle::FromFile(layout.data + "/bundles/gamescene", version);
        ASSERT_TRUE(bundle) << bundle.error;
        EXPECT_EQ(bundle->Name(), "gamescene");
        EXPECT_EQ(bundle->Manifest().scenes, std::vector<std::string>{"GameScene"});
        EXPECT_FALSE(fs::exists(layout.data + "/scenes/GameScene.json"))
            << "the hub scene is only in its bundle";
    }
}

}  // namespace
