#pragma once
// ScreensFixture: a real torvi process driven as a player, with levels from fixture stage rows
// (--content-dir): kEasyStage is over after one platform without deadly pieces, kDeadlyStage kills
// the ball soon after it is held down. Shared by the screens' integration and render tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/StageContent.h"
#include "support/TempDir.h"

namespace screens_test {

using Json = ProgramProcess::Json;
enum class Window { Headless, Shown };

namespace fs = std::filesystem;

inline constexpr const char* kRevive = "ViewManager/IngameView/ReviveView/Btn_revive";
inline constexpr const char* kDecline = "ViewManager/IngameView/ReviveView/Btn_decline";
inline constexpr const char* kCoinPopup = "ViewManager/UIRoot/GetCoinsView/bg/";
inline constexpr const char* kDollarPopup = "ViewManager/UIRoot/GetDollarsView/";

// dollar prize, coins, then one short section: a level that is over after one platform.
inline const std::string kEasyStage = "0.40\t30\t1\t[1,2]\t[0,1]\t[60,100]\t[2.5,4]";
// Eight sections of mostly deadly pieces: the ball dies soon after it is held down.
inline const std::string kDeadlyStage = "0.00\t30\t8\t[6,9]\t[5,8]\t[60,100]\t[2.5,4]";

class ScreensFixture : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;
    Json atLevelStart;  // the screens as the last level started, before its home screen's play

    void Start(const std::string& row, Window window = Window::Headless, int seed = 7) {
        std::vector<std::string> args{
            "--drive",        "--seed",        std::to_string(seed),         "--data-dir",
            dir.File("data"), "--content-dir", ContentWithStages(dir, {row})};
        if (window == Window::Headless) args.insert(args.begin(), "--headless");
        torvi = std::make_unique<ProgramProcess>(args);
        WaitForPlaying();
    }

    void WaitForPlaying() {
        for (int i = 0; i < 200; ++i) {
            Json state = Send({{"op", "arcade"}});
            if (state["ok"] == true && state["levelState"] == "Ingame_Playing" && Screens()["ok"] == true &&
                Screens()["views"]["playing"] == true) {
                atLevelStart = Screens();
                return PressHomePlay();
            }
            Seconds(0.1);
        }
        FAIL() << "the level never started playing";
    }

    // The home screen over a fresh level: its play button hands the level over (or, when the level is
    // live already, clears the screen).
    void PressHomePlay() {
        if (Send({{"op", "home"}})["shown"] != true) return;
        Send({{"op", "home"}, {"do", "play"}});
        Seconds(0.6);
    }

    Json Send(const Json& command) { return torvi->Send(command); }
    Json Screens() { return Send({{"op", "screens"}}); }
    Json Level() { return Send({{"op", "arcade"}}); }
    Json Profile() { return Send({{"op", "profile"}})["profile"]; }
    void Seconds(double s) { Send({{"op", "step"}, {"frames", int(s * 60 + 0.5)}}); }
    Json TextAt(const std::string& path) {
        return Send({{"op", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
    }
    Json Tap(const std::string& path) { return Send({{"op", "tap"}, {"path", path}}); }
    // Every label shown under `path` fits its rect as it is drawn.
    void ExpectLabelsFit(const std::string& path) {
        Json texts = Send({{"op", "texts"}, {"path", path}})["texts"];
        EXPECT_FALSE(texts.empty()) << path << " shows no label";
        for (const Json& label : texts) EXPECT_EQ(label["fits"], true) << label.dump();
    }

    void HoldUntil(const char* event) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            Json hold = Send({{"op", "hold"}, {"until", event}, {"maxSeconds", 2}});
            if (hold["event"] == event) return;
        }
        FAIL() << "the ball never reached " << event;
    }

    // A press on the playfield (no UI element), then its release; an interstitial on screen (after a
    // popup closed without its ad) is closed first, as a player would.
    void PressPlayfield() {
        if (!Ads()["showing"].is_null()) {
            Send({{"op", "ads"}, {"do", "skip"}});
            Seconds(0.05);
        }
        Send({{"op", "press"}});
        Send({{"op", "release"}});
    }

    // From the end view to the next playing level, through "Loading"; the UI root stays the same.
    void NextLevelThroughLoading() {
        const Json before = Screens();
        PressPlayfield();
        PressPlayfield();  // a second press within the load delay starts nothing more
        Seconds(0.4);
        Json loading = Screens();
        EXPECT_EQ(loading["scene"], "Loading");
        EXPECT_EQ(loading["views"]["loading"], true);
        EXPECT_EQ(loading["views"]["playing"], false);
        EXPECT_EQ(loading["loadsStarted"], before["loadsStarted"].get<int>() + 1);
        const std::string dots = loading["loadingText"];
        Seconds(0.5);
        const std::string later = Screens()["loadingText"];
        EXPECT_EQ(dots.rfind("loading.", 0), 0u);
        EXPECT_NE(later, dots) << "the loading text runs its dots every half second";
        WaitForPlaying();
        Json after = Screens();
        EXPECT_EQ(after["scene"], "Ingame");
        EXPECT_EQ(after["viewManager"], before["viewManager"]) << "the UI root must be kept across scenes";
        EXPECT_EQ(after["views"]["loading"], false);
        EXPECT_EQ(after["loadsStarted"], before["loadsStarted"].get<int>() + 1);
    }

    // Steps frames until the popup is up (at most two seconds).
    bool WaitForPopup(const char* name) {
        for (int i = 0; i < 20; ++i, Seconds(0.1))
            if (PopupShown(name)) return true;
        return false;
    }

    // Waits for the rewarded ad a tap asked for to come on screen, then ends it: "complete" lets it run
    // out, "skip" closes it early.
    void EndAd(const char* how) {
        for (int i = 0; i < 100 && Ads()["showing"].is_null(); ++i) Seconds(0.1);
        ASSERT_FALSE(Ads()["showing"].is_null()) << "no rewarded ad came on screen";
        ASSERT_EQ(Send({{"op", "ads"}, {"do", how}})["ok"], true);
        Seconds(0.1);
    }
    Json Ads() { return Send({{"op", "ads"}}); }
    int Requests(const std::string& key) {
        const Json requests = Ads()["requests"];
        return requests.contains(key) ? requests[key].get<int>() : 0;
    }

    bool PopupShown(const char* name) {
        const Json reply = Send({{"op", "views"}});
        for (const Json& view : reply["views"])
            if (view["view"] == name && view["shown"] == true) return true;
        return false;
    }
};

}  // namespace screens_test
