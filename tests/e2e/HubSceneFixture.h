#pragma once
// HubSceneFixture: a whole torvi process with the hub open: the game boots, the packaged hub bundle is
// loaded and "GameScene" opened through the driver. The data folder stays between restarts, so offers,
// timers and cards persist as they do for a player.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

class HubSceneFixture : public ::testing::Test {
protected:
    using Json = ProgramProcess::Json;

    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    // Starts the game (with the settings overlay `overlay`, JSON text, when given) and opens the hub.
    void Start(bool shown = false, const std::string& overlay = "") {
        std::vector<std::string> args{"--drive", "--seed", "5", "--data-dir", dir.File("data")};
        if (!shown) args.insert(args.begin(), "--headless");
        if (!overlay.empty()) {
            ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), overlay));
            args.insert(args.end(), {"--config", dir.File("overlay.json")});
        }
        torvi = std::make_unique<ProgramProcess>(args);
        for (int i = 0; i < 100 && Send({{"op", "scene"}})["scene"] != "Ingame"; ++i) Step(5);
        ASSERT_EQ(Send({{"op", "scene"}})["scene"], "Ingame") << "the game never reached its level scene";
        ASSERT_EQ(Send({{"op", "bundle"}, {"do", "load"}})["ok"], true);
        for (int i = 0; i < 50 && Send({{"op", "bundle"}})["open"].empty(); ++i) Step(1);
        OpenHub();
    }

    // Opens the hub again (a second visit builds everything afresh from records and timers).
    void OpenHub() {
        ASSERT_EQ(Send({{"op", "hub"}, {"do", "open"}})["ok"], true);
        for (int i = 0; i < 100; ++i) {
            Step(5);
            Json hub = Hub();
            if (hub["ok"] == true && hub["initialised"] == true &&
                Send({{"op", "scene"}})["scene"] == "GameScene")
                break;
        }
        ASSERT_EQ(Hub()["initialised"], true) << "the hub never came up";
        Step(2);
    }

    void Restart() {
        Quit();
        Start();
    }

    void Quit() {
        if (!torvi) return;
        Send({{"op", "quit"}});
        EXPECT_EQ(torvi->Wait(), 0);
        torvi.reset();
    }

    Json Send(const Json& command) { return torvi->Send(command); }
    void Step(int frames) { Send({{"op", "step"}, {"frames", frames}}); }
    void Seconds(double s) { Step(int(s * 60 + 0.5)); }
    Json Hub() { return Send({{"op", "hub"}}); }
    Json Cards() { return Send({{"op", "hub.cards"}}); }
    Json Profile() { return Send({{"op", "profile"}})["profile"]; }
    Json Tap(const std::string& path) { return Send({{"op", "tap"}, {"path", path}}); }
    Json Scratch(const Json& points) { return Send({{"op", "hub.scratch"}, {"points", points}}); }
    Json Record(const std::string& table, const std::string& id) {
        return Send({{"op", "record"}, {"table", table}, {"id", id}})["record"];
    }

    std::vector<std::string> SpinIds() {
        std::vector<std::string> ids;
        const Json cards = Cards();
        for (const Json& card : cards["spin"]) ids.push_back(card["id"]);
        return ids;
    }
    std::vector<std::string> ScratchIds() {
        std::vector<std::string> ids;
        const Json cards = Cards();
        for (const Json& card : cards["scratch"]) ids.push_back(card["id"]);
        return ids;
    }

    // The device clock as the game reads it.
    int64_t Now() { return Send({{"op", "timers"}})["now"].get<int64_t>(); }
    // As if the timer had last been claimed `secondsAgo` seconds ago (time passed while away).
    void ClaimedAgo(const std::string& timer, int64_t secondsAgo) {
        ASSERT_EQ(
            Send({{"op", "prefs.set"}, {"key", timer + "_time_stamp"}, {"int", Now() - secondsAgo}})["ok"],
            true);
    }

    // Bands across the card from the top: `rows` strokes of the brush, evenly spaced.
    static Json Bands(int rows, float from = 0.05f, float to = 0.95f) {
        Json points = Json::array();
        for (int i = 0; i < rows; ++i) {
            const float v = rows == 1 ? from : from + (to - from) * float(i) / float(rows - 1);
            const bool rightwards = i % 2 == 0;
            for (int k = 0; k <= 8; ++k) {
                const float u = 0.02f + 0.96f * float(k) / 8.0f;
                points.push_back({rightwards ? u : 1.0f - u, v});
            }
        }
        return points;
    }

    // Scratches the whole card on top and waits until the next card is on top; a prize popup (a
    // second prize or a raffle ticket) is closed without its ad, as a player in a hurry would.
    void CompleteTopCard() {
        Json scratched = Scratch(Bands(9));
        ASSERT_EQ(scratched["completed"], true) << scratched.dump();
        Seconds(1.5);
        const Json views = Send({{"op", "views"}})["views"];
        if (!views.empty() && views[0]["view"] == "WinView" && views[0]["object"].is_string()) {
            for (const char* button : {"/frame/got_it", "/frame/ok"}) {
                const std::string path = views[0]["object"].get<std::string>() + button;
                if (Send({{"op", "find"}, {"path", path}})["active"] == true) {
                    Tap(path);
                    break;
                }
            }
            Seconds(0.5);
            // Closing a prize popup without its ad may bring an interstitial: closed as soon as it shows.
            if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
        }
        Seconds(3);
    }
};
