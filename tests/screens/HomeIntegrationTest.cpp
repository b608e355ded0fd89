// The home screen and its popups through the driver, as a player uses them: play goes live only after
// its delay, the fold-outs, the sound, music and vibration switches (kept across a restart), the
// update button, the rate-us answers, and the back key's quit dialog.
#include "screens/HomeDriverFixture.h"

namespace {
// Uses the home screen and its popups as a player would, in a real process per start: a tap goes
// to a button by its path, frames are stepped, and the driver is asked what came of it. `home`
// gives the flags and fold-out positions, `sounds` and `haptics` what was played, `views` the
// popups with the top one first. Switches that must last are checked in the running game and again
// after a Restart on the same data folder. Counts are cleared or read just before the stretch they
// are to measure.
constexpr const char* kHome = "Canvas/HomeView/";
constexpr const char* kSettings = "ViewManager/UIRoot/SettingView/";

class HomeIntegrationTest : public HomeDriverFixture {
protected:
    // Unmuted plays of `clip` since the last clear.
    int Heard(const std::string& clip) {
        int count = 0;
        const Json plays = Send({{"op", "sounds"}})["plays"];
        // Each match adds 1. A play that was recorded but muted counts as not heard, which is what
        // the sound switch is judged by.
        for (const Json& play : plays) count += play["clip"] == clip && play["muted"] == false;
        return count;
    }
    // A running total, so callers take it before and after a stretch and compare.
    int Haptics() { return Send({{"op", "haptics"}})["count"].get<int>(); }
    int GameEndRequests() {
        Json requests = Send({{"op", "ads"}})["requests"];
        // The entry may be missing from the report, which counts as no requests.
        return requests.contains("interstitial/GameEnd") ? requests["interstitial/GameEnd"].get<int>() : 0;
    }
    Json Toasts() { return Send({{"op", "toasts"}})["history"]; }
    bool Toasted(const std::string& text) {
        for (const Json& t : Toasts())
            if (t == text) return true;
        return false;
    }
    void OpenSettings() {
        Tap(std::string(kHome) + "bottom/Settings");
        ASSERT_EQ(TopView(), "SettingView");
    }
};
}  // namespace

TEST_F(HomeIntegrationTest, PlayHandsTheLevelOverOnlyAfterItsDelayAndTwoQuickTapsEndTheSame) {
    Start();
    Json home = Send({{"op", "home"}});
    EXPECT_EQ(home["isHome"], true);
    EXPECT_EQ(home["cashOut"], false) << "no cash-out without eligibility";
    // The same hold is repeated at the end of the test, where it must end in a break; here a
    // second passes with none.
    Json held = Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 1}});
    EXPECT_EQ(held["event"], "timeout") << "the ball only bounces in place at home";
    EXPECT_EQ(Send({{"op", "arcade"}})["broken"], 0);

    EXPECT_EQ(Send({{"op", "home"}, {"do", "play"}})["ok"], true);
    EXPECT_EQ(Send({{"op", "home"}, {"do", "play"}})["ok"], true) << "a second quick tap";
    // Both taps have been accepted by now. Twenty frames are still inside the delay and 45 are
    // past it.
    Step(20);
    home = Send({{"op", "home"}});
    EXPECT_EQ(home["isHome"], true) << "still within the half-second delay";
    EXPECT_EQ(home["starting"], true);
    Step(25);
    home = Send({{"op", "home"}});
    EXPECT_EQ(home["isHome"], false);
    EXPECT_EQ(home["shown"], false);
    EXPECT_EQ(home["starting"], false);
    EXPECT_EQ(home["soundOn"], true) << "the switched-off view still tells the faces it has up";
    EXPECT_EQ(home["musicOn"], true);
    EXPECT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 3}})["event"], "break");
}

TEST_F(HomeIntegrationTest, FoldOutsOpenOnTheFirstPressAndCloseOnTheSecond) {
    Start();
    Json home = Send({{"op", "home"}});
    EXPECT_EQ(home["settingFoldOut"], Json::array({-150.0, -150.0, -150.0}));
    Tap(std::string(kHome) + "SettingBtn");
    Step(2);
    home = Send({{"op", "home"}});
    // Two frames into the slide the first button is ahead, so its offset is nearer to 0 than the
    // third one's. After 40 frames all three stand at 0 and the order could no longer be seen.
    EXPECT_GT(home["settingFoldOut"][0].get<double>(), home["settingFoldOut"][2].get<double>())
        << "the buttons start one after the other";
    Step(40);
    EXPECT_EQ(Send({{"op", "home"}})["settingFoldOut"], Json::array({0.0, 0.0, 0.0}));
    Tap(std::string(kHome) + "SettingBtn");
    Step(40);
    EXPECT_EQ(Send({{"op", "home"}})["settingFoldOut"], Json::array({-150.0, -150.0, -150.0}));
    Tap(std::string(kHome) + "ServicesBtn");
    Step(40);
    EXPECT_EQ(Send({{"op", "home"}})["shareFoldOut"], Json::array({0.0, 0.0, 0.0}));
    // The native share only clicks; the other two share buttons do nothing at all.
    Send({{"op", "sounds"}, {"clear", true}});
    Tap(std::string(kHome) + "ServicesBtn/FacebookShare");
    Tap(std::string(kHome) + "ServicesBtn/TwitterShare");
    EXPECT_EQ(Heard("button"), 0);
    Tap(std::string(kHome) + "ServicesBtn/NativeShare");
    EXPECT_EQ(Heard("button"), 1);
    EXPECT_TRUE(Views().empty());
}

TEST_F(HomeIntegrationTest, CashOutInstallsSeeTheCashOutAndHubButtonsAndTheFirstHubTapOnlyFetches) {
    Start();
    Json home = Send({{"op", "home"}});
    EXPECT_EQ(home["cashOut"], false);
    EXPECT_EQ(home["hub"], false);
    const std::string dollarUi = R"({"sdk":{"remote":{"values":{"android_dollar_ui":1}}}})";
    Restart(dollarUi);  // the fetched switch holds from the next start
    Restart(dollarUi);
    home = Send({{"op", "home"}});
    EXPECT_EQ(home["cashOut"], true);
    ASSERT_EQ(home["hub"], true);
    // The notice would lie over the home view, so it is closed before the hub button is tapped, if
    // it came up at all.
    if (TopView() == "MoneyNoticeView") Tap("ViewManager/UIRoot/MoneyNoticeView/back");  // cash-out's notice
    Tap(std::string(kHome) + "GlimraGameBtn");
    Step(5);
    // The cache is where the first tap shows: one bundle is in it, while no toast is up and the
    // scene stays the same.
    EXPECT_EQ(Send({{"op", "bundles"}})["cache"].size(), 1u) << "the packaged hub bundle is fetched";
    EXPECT_TRUE(Send({{"op", "toasts"}})["current"].is_null());
    EXPECT_EQ(Send({{"op", "scene"}})["scene"], "Ingame");
}

TEST_F(HomeIntegrationTest, SoundOffSilencesGameAndUiTonesAndSurvivesARestart) {
    Start();
    Tap(std::string(kHome) + "SettingBtn");
    Step(40);
    Tap(std::string(kHome) + "SettingBtn/Sound");
    EXPECT_EQ(Send({{"op", "home"}})["soundOn"], false);
    // Cleared after the switch was tapped, so that only sounds from the silent stretch are
    // counted.
    Send({{"op", "sounds"}, {"clear", true}});
    Step(120);  // the ball bounces at home
    Tap(std::string(kHome) + "SettingBtn");
    EXPECT_EQ(Heard("jump"), 0);
    EXPECT_EQ(Heard("button"), 0);

    Restart();
    EXPECT_EQ(Send({{"op", "home"}})["soundOn"], false) << "the switch is stored";
    // The two reports put it the opposite way round: `soundOn` false on the home view is
    // `soundOff` true in the arcade.
    EXPECT_EQ(Send({{"op", "arcade.sound"}})["soundOff"], true);
    Send({{"op", "sounds"}, {"clear", true}});
    OpenSettings();
    Tap(std::string(kSettings) + "back");
    EXPECT_EQ(Heard("button"), 0);
    Step(120);
    EXPECT_EQ(Heard("jump"), 0);

    // The settings' sound switch turns it back on; its music switch drives the music only.
    OpenSettings();
    // These buttons toggle, so the result hangs on the state before: sound was off and comes on,
    // music was on and goes off.
    Tap(std::string(kSettings) + "Sound/btn");
    Tap(std::string(kSettings) + "Music/btn");
    Json sound = Send({{"op", "arcade.sound"}});
    EXPECT_EQ(sound["soundOff"], false);
    EXPECT_EQ(sound["musicOff"], true);
    Tap(std::string(kSettings) + "back");
    Json home = Send({{"op", "home"}});
    EXPECT_EQ(home["soundOn"], true) << "the home view shows what the settings switched";
    EXPECT_EQ(home["musicOn"], false);
    // Only bounces from here on count. They must be heard although the music is now off, which
    // shows that the two switches are independent.
    Send({{"op", "sounds"}, {"clear", true}});
    Step(120);
    EXPECT_GT(Heard("jump"), 0);
}

TEST_F(HomeIntegrationTest, VibrationOffStopsTheHaptics) {
    Start();
    int before = Haptics();
    Step(120);
    // Without this check the equal counts further down would prove nothing.
    EXPECT_GT(Haptics(), before) << "each bounce at home vibrates lightly";
    OpenSettings();
    Tap(std::string(kSettings) + "vibrate/btn");
    EXPECT_EQ(Send({{"op", "prefs.get"}, {"key", "vibrate"}})["value"], 0);
    // Taken again after the taps in the settings, so that anything they add is not put down to the
    // bounces.
    before = Haptics();
    Step(120);
    EXPECT_EQ(Haptics(), before);
    Restart();
    // The restarted game is a new process, so the count is read anew.
    before = Haptics();
    Step(120);
    EXPECT_EQ(Haptics(), before) << "the switch is stored";
}

TEST_F(HomeIntegrationTest, TheUpdateButtonSaysWhenTheSyncFailsAndCanBeTriedAgain) {
    // The stored row gives the user id "u-1", which the settings must show below.
    WriteProfile(200, 0);
    Start();
    OpenSettings();
    Json version = Send({{"op", "get"},
                         {"path", std::string(kSettings) + "version"},
                         {"component", "Text"},
                         {"field", "text"}});
    // A search that may match only at position 0 is a test of the beginning, so the version number
    // itself can be anything.
    EXPECT_EQ(version["value"].get<std::string>().rfind("version:", 0), 0u) << version.dump();
    Json id = Send({{"op", "get"},
                    {"path", std::string(kSettings) + "user/uuid"},
                    {"component", "Text"},
                    {"field", "text"}});
    EXPECT_EQ(id["value"], "u-1");
    // Asks the game at each call, as the button changes between the two checks.
    auto usable = [this] {
        return Send({{"op", "get"},
                     {"path", std::string(kSettings) + "Servers"},
                     {"component", "Button"},
                     {"field", "interactable"}})["value"];
    };
    Tap(std::string(kSettings) + "Servers");
    EXPECT_EQ(usable(), false) << "the button waits for the service";
    // No game service listens in the tests: the sign-in fails.
    for (int i = 0; i < 40 && !Send({{"op", "toasts"}})["current"].is_string(); ++i) Step(30);
    EXPECT_EQ(Send({{"op", "toasts"}})["current"], "Update failed. Please try again.");
    EXPECT_EQ(usable(), true) << "a failed sync leaves the button usable";
}

TEST_F(HomeIntegrationTest, RateUsAnswersTurnRatingOffAndOnlyFourOrFiveStarsOpenTheStore) {
    struct Case {
        int stars;
        bool storeOpened;
    };
    // Every case is a fresh install: an answer switches rating off for good, so the data folder is
    // removed at the end of each round. The process quits first, so that it no longer uses the
    // folder.
    for (const Case& c : {Case{3, false}, Case{5, true}, Case{4, true}, Case{1, false}}) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        Start();
        OpenSettings();
        Json row = Send({{"op", "find"}, {"path", std::string(kSettings) + "rate_us"}});
        ASSERT_EQ(row["active"], true) << "rating is allowed on a fresh install";
        Send({{"op", "sounds"}, {"clear", true}});
        Tap(std::string(kSettings) + "rate_us/btn");
        ASSERT_EQ(TopView(), "RateUsView");
        EXPECT_EQ(Heard("button"), 0) << "the rate-us entry opens its popup without a click";
        Tap("ViewManager/UIRoot/RateUsView/bg/Btn_submit");
        EXPECT_EQ(Send({{"op", "toasts"}})["current"], "Please select review stars!");
        EXPECT_EQ(TopView(), "RateUsView") << "no star: the popup stays";
        Tap("ViewManager/UIRoot/RateUsView/bg/stars/star" + std::to_string(c.stars));
        Tap("ViewManager/UIRoot/RateUsView/bg/Btn_submit");
        EXPECT_EQ(TopView(), "SettingView");
        // The two outcomes exclude each other: 4 and 5 stars open a link without the thanks, 1 and
        // 3 give the thanks and open none.
        EXPECT_EQ(!Send({{"op", "links"}})["opened"].empty(), c.storeOpened);
        EXPECT_EQ(Toasted("Thank you for your review!"), !c.storeOpened);
        // Written whatever the number of stars.
        EXPECT_EQ(Send({{"op", "prefs.get"}, {"key", "allow_rate"}})["value"], 0);
        Tap(std::string(kSettings) + "back");
        OpenSettings();
        EXPECT_EQ(Send({{"op", "find"}, {"path", std::string(kSettings) + "rate_us"}})["active"], false)
            << "the offer is not made again";
        Quit();
        std::filesystem::remove_all(dir.File("data"));
    }
}

// The home screen makes the rate-us offer from the 15th start on, or from 2 dollars in the wallet,
// until the player answers it once.
TEST_F(HomeIntegrationTest, TheHomeScreenOffersRatingFromTheFifteenthStartOrTwoDollarsUntilAnswered) {
    Start();
    EXPECT_NE(TopView(), "RateUsView") << "a first start with an empty wallet";
    // Replaces the count left by the first start. Each start adds one, so 13 becomes 14 at the
    // next restart, which is too early, and 15 at the one after.
    ASSERT_EQ(Send({{"op", "prefs.set"}, {"key", "boot_times"}, {"int", 13}})["ok"], true);
    Restart();
    EXPECT_NE(TopView(), "RateUsView") << "the 14th start";
    Restart();
    ASSERT_EQ(TopView(), "RateUsView") << "the 15th start";
    Tap("ViewManager/UIRoot/RateUsView/bg/CloseButton");
    Step(5);
    EXPECT_NE(TopView(), "RateUsView");
    Restart();
    ASSERT_EQ(TopView(), "RateUsView") << "closed is not answered: offered again";
    Tap("ViewManager/UIRoot/RateUsView/bg/stars/star3");
    Tap("ViewManager/UIRoot/RateUsView/bg/Btn_submit");
    Step(5);
    Restart();
    EXPECT_NE(TopView(), "RateUsView") << "answered: never again";

    Quit();
    // The answer above is stored, so the data must go before the dollars can be tried alone. The
    // order matters: quit, wipe, create the folder, write the row, start.
    std::filesystem::remove_all(dir.File("data"));
    std::filesystem::create_directories(dir.File("data/json"));
    // Built by hand because WriteProfile stores 0 dollars.
    Json rich{{"id", 1}, {"userId", "u-1"}, {"version", 50}, {"coin", 0}, {"dollar", 2.0}, {"stage", 1}};
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("data/json/Profile_1"), rich.dump()));
    Start();
    EXPECT_EQ(TopView(), "RateUsView") << "two dollars on the first start";
}

TEST_F(HomeIntegrationTest, BackOnHomeAsksOnceForTheEndAdAndOpensTheQuitDialogWhichBackCloses) {
    Start();
    Send({{"op", "key"}, {"key", "back"}});
    EXPECT_EQ(TopView(), "SimpleDialogView");
    EXPECT_EQ(GameEndRequests(), 1);
    Json message = Send({{"op", "get"},
                         {"path", "ViewManager/UIRoot/SimpleDialogView/bg/message"},
                         {"component", "Text"},
                         {"field", "text"}});
    EXPECT_EQ(message["value"], "Do you really want to quit the game?");
    Send({{"op", "key"}, {"key", "back"}});
    Step(1);
    EXPECT_TRUE(Views().empty()) << "the second back closes the dialog";
    EXPECT_EQ(GameEndRequests(), 1) << "and asks for no second ad";

    // Over the shop the dialog comes on top and the shop is only paused; OK ends the program.
    Tap(std::string(kHome) + "ShopBtn");
    Send({{"op", "key"}, {"key", "back"}});
    Json views = Views();
    // The paused shop stays in the list below the dialog and is only reported as not shown.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]["view"], "SimpleDialogView");
    EXPECT_EQ(views[1]["view"], "ShopView");
    EXPECT_EQ(views[1]["shown"], false);
    // Sent without the Tap helper, which insists on a good reply, because this tap ends the
    // program. The process is then waited for and dropped here, since a quit command could no
    // longer reach it.
    Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/SimpleDialogView/bg/Btn_ok"}});
    EXPECT_EQ(torvi->Wait(), 0) << "OK quits";
    torvi.reset();
}

TEST_F(HomeIntegrationTest, TheLevelShowsTheBannerUnlessAdsWereSwitchedOff) {
    Start();
    EXPECT_EQ(Send({{"op", "ads"}})["banner"], true);
    // The reply names the object that took the tap. If the banner covered the button, the receiver
    // would not be the button itself.
    EXPECT_EQ(Tap(std::string(kHome) + "bottom/Settings")["receiver"], std::string(kHome) + "bottom/Settings")
        << "the strip leaves the settings button free";
    // Storing 0 under this key is what switches the banner off, although the name suggests the
    // reverse. The effect is checked after a restart.
    Send({{"op", "prefs.set"}, {"key", "DONT_SHOW_ADS"}, {"int", 0}});
    Restart();
    EXPECT_EQ(Send({{"op", "ads"}})["banner"], false);
}
