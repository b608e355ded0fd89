// `torvi --hub` and the driver's bundle command: the hub scene comes from the packaged bundle the
// build made, the second start takes it from the cache, and a bundle that is not the expected one is
// refused with the game started instead.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {
std::string ShippedHubVersion() {
    auto settings = nlohmann::json::parse(
        *Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json"));
    return settings["content"]["hubBundleHash"];
}

class HubBundleTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--drive", "--hub", "--data-dir", dir.Path()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    TempDir dir;
};

TEST_F(HubBundleTest, HubOpensTheBundlesSceneAndTheNextStartUsesTheCache) {
    for (bool cached : {false, true}) {
        ProgramProcess torvi(Args());
        torvi.Send({{"op", "step"}, {"frames", 3}});
        EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "GameScene");
        EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "GameScene/Btn_back"}})["exists"], true);
        auto bundle = torvi.Send({{"op", "bundle"}});
        ASSERT_EQ(bundle["open"].size(), 1u);
        EXPECT_EQ(bundle["open"][0]["name"], "gamescene");
        EXPECT_EQ(bundle["open"][0]["version"], ShippedHubVersion());
        EXPECT_EQ(bundle["last"]["ok"], true);
        EXPECT_EQ(bundle["last"]["fromCache"], cached);
        ASSERT_EQ(bundle["cache"].size(), 1u);
        EXPECT_EQ(bundle["cache"][0]["version"], ShippedHubVersion());

        EXPECT_EQ(torvi.Send({{"op", "tap"}, {"path", "GameScene/Btn_back"}})["receiver"],
                  "GameScene/Btn_back");
        torvi.Send({{"op", "step"}, {"frames", 2}});
        EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Ingame");
    }
}

TEST_F(HubBundleTest, ABundleOfAnotherVersionIsRefusedAndTheGameStarts) {
    ASSERT_TRUE(Engine::Files::WriteAtomically(
        dir.File("overlay.json"), R"({"content":{"hubBundleHash":"00000000000000000000000000000000"}})"));
    ProgramProcess torvi(Args({"--config", dir.File("overlay.json")}));
    torvi.Send({{"op", "step"}, {"frames", 3}});
    EXPECT_EQ(torvi.Send({{"op", "scene"}})["scene"], "Start");
    auto bundle = torvi.Send({{"op", "bundle"}});
    EXPECT_TRUE(bundle["open"].empty());
    EXPECT_TRUE(bundle["cache"].empty());
    EXPECT_TRUE(torvi.Send({{"op", "bundles"}})["cache"].empty());
    EXPECT_EQ(bundle["last"]["ok"], false);
    EXPECT_NE(bundle["last"]["error"].get<std::string>().find("not the expected"), std::string::npos);

    auto loaded = torvi.Send({{"op", "bundle"},
                              {"do", "load"},
                              {"url", "file://" + std::string(TORVI_BUILD_DIR) + "/data/bundles/gamescene"},
                              {"hash", ShippedHubVersion()}});
    EXPECT_EQ(loaded["loading"].size(), 1u);
    torvi.Send({{"op", "step"}, {"frames", 1}});
    auto opened = torvi.Send({{"op", "bundle"}});
    ASSERT_EQ(opened["open"].size(), 1u);
    EXPECT_EQ(torvi.Send({{"op", "bundle"}, {"do", "unload"}, {"name", "gamescene"}})["open"].size(), 0u);
    EXPECT_EQ(torvi.Send({{"op", "bundle"}, {"do", "fetch"}})["ok"], false);
}

}  // namespace
