#pragma once
// HomeDriverFixture: a whole torvi process driven through the driver, with a data folder that may be
// given a profile first, for the home screen, shop, settings and purchase tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

class HomeDriverFixture : public ::testing::Test {
protected:
    using Json = ProgramProcess::Json;

    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    // The stored profile row: `coin` coins at stage `stage`, wearing skin `ballId`.
    void WriteProfile(int coin, int stage, const std::string& ballId = "0") {
        std::filesystem::create_directories(dir.File("data/json"));
        Json profile{{"id", 1},       {"userId", "u-1"}, {"version", 50},   {"coin", coin},
                     {"dollar", 0.0}, {"stage", stage},  {"ballId", ballId}};
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("data/json/Profile_1"), profile.dump()));
    }

    // Starts the game (with the settings overlay `overlay`, JSON text) and runs until the home view
    // is up over the level.
    void Start(const std::string& overlay = "{}") {
        const std::string config = dir.File("overlay.json");
        ASSERT_TRUE(Engine::Files::WriteAtomically(config, overlay));
        torvi = std::make_unique<ProgramProcess>(std::vector<std::string>{
            "--headless", "--drive", "--seed", "3", "--data-dir", dir.File("data"), "--config", config});
        for (int i = 0; i < 100; ++i) {
            if (Send({{"op", "home"}})["shown"] == true) break;
            Send({{"op", "step"}, {"frames", 5}});
        }
        ASSERT_EQ(Send({{"op", "home"}})["shown"], true) << "the home view never came up";
        Send({{"op", "step"}, {"frames", 40}});  // the slide-ins
    }

    void Restart(const std::string& overlay = "{}") {
        Quit();
        Start(overlay);
    }

    void Quit() {
        if (!torvi) return;
        Send({{"op", "quit"}});
        EXPECT_EQ(torvi->Wait(), 0);
        torvi.reset();
    }

    Json Send(const Json& command) { return torvi->Send(command); }
    Json Tap(const std::string& path) {
        Json reply = Send({{"op", "tap"}, {"path", path}});
        EXPECT_EQ(reply["ok"], true) << path << ": " << reply.dump();
        return reply;
    }
    Json Step(int frames) { return Send({{"op", "step"}, {"frames", frames}}); }
    Json Profile() { return Send({{"op", "profile"}})["profile"]; }
    Json Views() { return Send({{"op", "views"}})["views"]; }
    std::string TopView() {
        Json views = Views();
        return views.empty() ? "" : views[0]["view"].get<std::string>();
    }
};
