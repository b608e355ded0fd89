// The hub played as a player plays it, through the driver in the whole program: the daily ladder
// opened from the piggy bank, navigation held while the wheel turns, the wheel's and the reels'
// prizes through the prize popup, the side panel, the free-token balloon and the counters.
#include <gtest/gtest.h>

#include <string>

#include "e2e/HubSceneFixture.h"

namespace {

// Plays the hub scene by driver commands: tests tap objects by path, let game time pass and
// compare the profile's coins and the popup states before and after. The first fixture wraps the
// common moves, such as waiting for a condition, watching an ad or spinning the wheel until it
// stops; the second builds on it to measure where things lie on screen. Prizes, periods and
// rewards are read from the running program's tables and timers, so the tests follow its data.
// Popups and ads have to be finished before the next spin, or their payout would fall into the
// wrong comparison.
constexpr const char* kViews = "GameScene/UIRoot/";

class HubPlayTest : public HubSceneFixture {
protected:
    Json TapAt(const Json& at) { return Send({{"op", "tap"}, {"at", at}}); }
    // The balance in the profile, not the number on screen, which may still be counting up towards
    // it.
    int Coins() { return Profile()["coin"]; }
    Json Popups() { return Send({{"op", "hub.popups"}}); }
    Json Daily() { return Send({{"op", "hub.daily"}}); }
    Json Wheel() { return Send({{"op", "hub.wheel"}}); }
    // Takes the first entry of the views list as the top one and returns an empty text when no
    // view is open, so tests can compare with "".
    std::string TopView() {
        const Json views = Send({{"op", "views"}})["views"];
        return views.empty() ? std::string() : views[0]["view"].get<std::string>();
    }

    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool Until(Done done, double seconds = 10) {
        // Ten looks for each second, six frames apart, which takes 60 frames as one second: the
        // default of 10 gives 100 looks over 600 frames. The condition is tested before the first
        // step and again after the last.
        for (int i = 0; i < int(seconds * 10); ++i) {
            if (done()) return true;
            Step(6);
        }
        return done();
    }

    // Plays the rewarded ad that a tap just asked for to its end.
    void WatchAd() {
        // An assertion that fails in here leaves only this helper, not the test that called it.
        // The two frames at the end let the program act on the completed ad.
        ASSERT_TRUE(Until([&] { return !Send({{"op", "ads"}})["showing"].is_null(); })) << "no ad came up";
        ASSERT_EQ(Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
        Step(2);
    }
    // An interstitial may or may not follow a closed popup, so nothing is sent when no ad is
    // showing.
    void SkipInterstitial() {
        if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
    }

    // Spins the wheel shown now until it has stopped; the reply of the stopped wheel.
    Json SpinWheel() {
        // The press is accepted for a free spin and for an ad spin alike; the next step finds out
        // which one it was.
        const Json pressed = Send({{"op", "hub.wheel"}, {"do", "spin"}});
        EXPECT_EQ(pressed["ok"], true) << pressed.dump();
        // If the free count is the same in the reply and just after it, and the wheel does not
        // turn, the spin is waiting for its ad.
        if (pressed["free"] == Wheel()["free"] && Wheel()["rolling"] != true) WatchAd();  // an ad spin
        Json wheel;
        // The condition stores each reply it tests, so the caller gets the very one that showed
        // the wheel at rest. After 20 seconds the last reply comes back still rolling, which the
        // caller has to check.
        Until([&] { return (wheel = Wheel())["rolling"] == false; }, 20);
        return wheel;
    }
    // Looks up the row for the index the stopped wheel reports as chosen. The prize test trusts
    // the row only when the wheel shown was the normal one.
    Json WheelCell(int index) {
        return Send({{"op", "record"}, {"table", "GlimSpinGameData"}, {"index", index}})["record"];
    }
};

TEST_F(HubPlayTest, ThePiggyBankOpensTheDailyLadderWhichPaysSevenDaysThenDayOneAndRestartsWhenBroken) {
    Start();
    const Json timer = Daily();
    const std::vector<int> rewards = timer["rewards"];
    ASSERT_EQ(rewards.size(), 7u);
    // Stays 0 if no timer has this name, which the assertion below the loop turns into a failure.
    int64_t period = 0;
    const Json timers = Send({{"op", "timers"}})["timers"];
    for (const Json& t : timers)
        if (t["name"] == "daily_reward") period = t["period"];
    ASSERT_GT(period, 0);
    // Eight claims on a ladder of seven: claims 0 to 6 pay days one to seven, and claim 7 gives 7
    // % 7 = 0, day one again.
    for (int claim = 0; claim < 8; ++claim) {
        SCOPED_TRACE("claim " + std::to_string(claim + 1));
        EXPECT_EQ(Tap("GameScene/Hub/pig")["receiver"], "GameScene/Hub/pig");
        Step(30);
        Json daily = Daily();
        ASSERT_FALSE(daily["view"].is_null()) << "the piggy bank opened no popup";
        EXPECT_EQ(daily["currentDay"], claim % 7);
        EXPECT_EQ(daily["ready"], true);
        EXPECT_EQ(daily["buttons"]["ok"], true);
        EXPECT_EQ(daily["buttons"]["ads"], true);
        EXPECT_EQ(daily["buttons"]["quit"], false) << "a ready reward closes only by claiming";
        // Read with the popup open and before the claim, so the difference is the reward alone.
        const int coins = Coins();
        EXPECT_EQ(Tap(std::string(kViews) + "DailyRewardView/frame/ok")["ok"], true);
        Seconds(3);
        EXPECT_TRUE(Daily()["view"].is_null());
        EXPECT_EQ(Coins(), coins + rewards[claim % 7]);
        // Not ready again at once: the popup offers only its quit button and a countdown.
        Tap("GameScene/Hub/pig");
        Step(30);
        daily = Daily();
        EXPECT_EQ(daily["ready"], false);
        EXPECT_EQ(daily["buttons"]["quit"], true);
        EXPECT_EQ(daily["buttons"]["ok"], false);
        Tap(std::string(kViews) + "DailyRewardView/frame/quit");
        Step(30);
        EXPECT_TRUE(Daily()["view"].is_null());
        // One second past the period makes the next reward ready without breaking the streak. The
        // 1.2 seconds afterwards give the program time to take in the shifted clock.
        Send({{"op", "clock.shift"}, {"seconds", period + 1}});
        Seconds(1.2);
    }
    // The streak goes on counting past the ladder's end; only the day wraps, so eight claims give
    // 8 and not 1.
    EXPECT_EQ(Daily()["streak"], 8);
    // The last pass of the loop already moved the clock one period on, so about four periods now
    // lie behind the eighth claim.
    Send({{"op", "clock.shift"}, {"seconds", 3 * period}});
    Seconds(1.2);
    Tap("GameScene/Hub/pig");
    Step(30);
    const Json broken = Daily();
    EXPECT_EQ(broken["currentDay"], 0) << "missing more than two periods starts again at day one";
    EXPECT_EQ(broken["ready"], true);
    const int coins = Coins();
    Tap(std::string(kViews) + "DailyRewardView/frame/ads");
    WatchAd();
    Seconds(3);
    EXPECT_EQ(Coins(), coins + 2 * rewards[0]) << "the ad doubles day one";
}

TEST_F(HubPlayTest, NavigationIsRefusedWhileTheWheelTurnsFromTheBottomBarAndTheSidePanel) {
    Start();
    Tap("GameScene/Hub/bottom/nav_spin");
    ASSERT_EQ(Hub()["page"], 2);
    ASSERT_EQ(Send({{"op", "hub.wheel"}, {"do", "spin"}})["ok"], true);
    // The refusals below mean something only while the wheel is really turning.
    ASSERT_EQ(Hub()["rolling"], true);
    Tap("GameScene/Hub/bottom/nav_home");
    EXPECT_EQ(Hub()["page"], 2) << "the bottom bar is refused";
    EXPECT_EQ(Tap("GameScene/Hub/currency/setting")["receiver"], "GameScene/Hub/currency/setting");
    Step(20);
    ASSERT_FALSE(Popups()["panel"].is_null()) << "the settings button opened no side panel";
    Tap(std::string(kViews) + "LeftPanelView/left/scratch");
    Step(20);
    EXPECT_TRUE(Popups()["panel"].is_null()) << "the shortcut closes the panel";
    EXPECT_EQ(Hub()["page"], 2) << "but keeps the page";
    ASSERT_TRUE(Until([&] { return Wheel()["rolling"] == false; }, 20));
    Seconds(2);
    // Whether a popup appears depends on the prize, and so does its closing button: ok if it is
    // offered, otherwise got_it.
    if (!Popups()["win"].is_null()) {
        Tap(std::string(kViews) + "WinView/frame/" + (Popups()["win"]["ok"] == true ? "ok" : "got_it"));
        Step(10);
        SkipInterstitial();
    }
    // Rolling ends when the wheel stands still, busy only later, so it is awaited separately
    // before the bar is tried again.
    ASSERT_TRUE(Until([&] { return Wheel()["busy"] == false; }));
    Tap("GameScene/Hub/bottom/nav_home");
    EXPECT_EQ(Hub()["page"], 0) << "the bar works again once the wheel has stopped";
}

TEST_F(HubPlayTest, AWheelPrizeIsPaidOnceThroughThePrizePopupWithoutAndWithItsAd) {
    Start();
    Tap("GameScene/Hub/bottom/nav_spin");
    // Both ways of taking a prize must be seen once: the first token prize sets plain, the next
    // one watched, and the loop then ends early.
    bool plain = false, watched = false;
    for (int spin = 0; spin < 8 && !(plain && watched); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        // Taken before the spin, so whatever the popup pays shows up as the difference.
        const int coins = Coins();
        const Json stopped = SpinWheel();
        ASSERT_EQ(stopped["rolling"], false);
        const Json cell = WheelCell(stopped["chosen"]);
        // Only a type 0 cell of the normal wheel pays the amount in this row as tokens.
        const bool tokens = cell["type"] == 0 && stopped["wheel"] == "normal";
        Seconds(1.5);
        const Json win = Popups()["win"];
        if (!tokens) {  // dollars or the gold wheel: answered plainly, not what this test counts
            if (!win.is_null())
                Tap(std::string(kViews) + "WinView/frame/" + (win["ok"] == true ? "ok" : "got_it"));
            Step(10);
            SkipInterstitial();
            // Lets any payout of this prize arrive now, so that it cannot slip into the next
            // spin's comparison.
            Seconds(4);
            continue;
        }
        ASSERT_FALSE(win.is_null()) << "a token cell opens the prize popup";
        // The table holds the count as a floating-point number while the popup prints a whole one,
        // so it is converted before the comparison.
        const int prize = int(cell["count"].get<float>());
        EXPECT_EQ(win["win_token"], std::to_string(prize));
        ASSERT_EQ(win["ads"], true) << "the wheel's popup offers its ad";
        const bool withAd = plain;  // first plainly, then with the ad
        if (withAd) {
            Tap(std::string(kViews) + "WinView/frame/ads");
            WatchAd();
        } else {
            Tap(std::string(kViews) + "WinView/frame/ok");
            Step(10);
            SkipInterstitial();
        }
        Seconds(4);
        // The ad pays four times the prize: a cell of 50 adds 50 with ok and 200 with the ad.
        EXPECT_EQ(Coins(), coins + (withAd ? 4 : 1) * prize) << cell.dump();
        // A second payment might come late, so the same sum is checked again two seconds on.
        Seconds(2);
        EXPECT_EQ(Coins(), coins + (withAd ? 4 : 1) * prize) << "credited once";
        (withAd ? watched : plain) = true;
    }
    EXPECT_TRUE(plain && watched) << "no two token prizes in eight spins";
}

TEST_F(HubPlayTest,
       ASpinCardTappedInTheCarouselOpensTheReelsWhichPayAGoalAtOnceAndASecondPrizeThroughThePopup) {
    Start();
    const std::vector<std::string> ids = SpinIds();
    ASSERT_FALSE(ids.empty());
    // The card in the middle of the carousel's page (its neighbours wait off screen either side).
    const Json page = Send({{"op", "rect"}, {"path", "GameScene/Hub/content/home"}})["rect"];
    // Taps by position and not by path, at the centre of the page: x plus half the width, y plus
    // half the height. Whatever card lies there has to take the tap.
    const Json tapped = TapAt({page["x"].get<float>() + page["width"].get<float>() / 2,
                               page["y"].get<float>() + page["height"].get<float>() / 2});
    EXPECT_NE(tapped["receiver"], nullptr) << tapped.dump();
    ASSERT_TRUE(Until([&] { return Send({{"op", "hub.reels"}})["open"] == true; }, 3)) << tapped.dump();
    const Json reels = Send({{"op", "hub.reels"}});
    const std::string id = reels["id"];
    EXPECT_EQ(id, ids.front()) << "the card in the middle is the first of the offer";
    const Json record = Record("GlimHomeSpinData", id);
    // Like SpinWheel, it keeps the reply that ended the wait, so the hit type belongs to the
    // stopped reels.
    auto stopped = [&] {
        Json r;
        Until([&] { return (r = Send({{"op", "hub.reels"}}))["rolling"] == false; }, 20);
        return r;
    };
    // A new player's goal hit on a small token card pays straight away, without a popup.
    int coins = Coins();
    EXPECT_EQ(Tap(std::string(kViews) + "HomeSpinView/root/input/spin")["ok"], true);
    // Hit type 1 pays the record's token amount directly, type 2 pays otherToken through the
    // popup, and other values pay nothing.
    ASSERT_EQ(stopped()["hitType"], 1);
    Seconds(4);
    EXPECT_TRUE(Popups()["win"].is_null());
    EXPECT_EQ(Coins(), coins + record["token"].get<int>());
    // Ad spins until three symbols of another kind: the second prize through the prize popup.
    for (int spin = 0; spin < 12; ++spin) {
        // Read anew for each spin, since earlier goal hits in this loop have already changed the
        // balance.
        coins = Coins();
        // The ad button is back only some time after the last spin, and a tap before that would
        // bring no ad.
        ASSERT_TRUE(Until([&] { return Send({{"op", "hub.reels"}})["adsButton"] == true; }, 5));
        Tap(std::string(kViews) + "HomeSpinView/root/input/ads");
        WatchAd();
        const Json reels = stopped();
        if (reels["hitType"] != 2) {
            Seconds(3);
            EXPECT_EQ(Coins(), coins + (reels["hitType"] == 1 ? record["token"].get<int>() : 0));
            continue;
        }
        ASSERT_TRUE(Until([&] { return !Popups()["win"].is_null(); }, 4)) << "a second prize opens the popup";
        const Json win = Popups()["win"];
        EXPECT_EQ(win["win_token"], std::to_string(record["otherToken"].get<int>()));
        ASSERT_EQ(win["ok"], true);
        Tap(std::string(kViews) + "WinView/frame/ok");
        Step(10);
        SkipInterstitial();
        Seconds(4);
        EXPECT_EQ(Coins(), coins + record["otherToken"].get<int>());
        Seconds(2);
        EXPECT_EQ(Coins(), coins + record["otherToken"].get<int>()) << "credited once";
        // One second prize is enough; the failure after the loop is reached only if none of the
        // twelve spins brought one.
        return;
    }
    FAIL() << "no second prize in twelve ad spins";
}

TEST_F(HubPlayTest, TheSidePanelShowsItsEntriesByCashOutAndQuitsToTheLevelScene) {
    for (const bool cashOut : {false, true}) {
        SCOPED_TRACE(cashOut ? "cash-out" : "no cash-out");
        Start(false, cashOut ? R"({"sdk":{"remote":{"values":{"android_dollar_ui":1}}}})" : "");
        ASSERT_EQ(Hub()["haveCashOut"], cashOut);
        // The help view may be open after the start and would cover the settings button, so it is
        // closed first.
        if (TopView() == "HelpView") {
            Tap(std::string(kViews) + "HelpView/frame/play");
            Step(20);
        }
        EXPECT_EQ(Tap("GameScene/Hub/currency/setting")["receiver"], "GameScene/Hub/currency/setting");
        Step(20);
        const Json panel = Popups()["panel"];
        ASSERT_FALSE(panel.is_null());
        for (const char* entry : {"home", "scratch", "spin", "lotto", "raffle", "quit", "privacy", "term"})
            EXPECT_EQ(panel["entries"][entry], true) << entry;
        EXPECT_EQ(panel["entries"]["redeem"], cashOut);
        EXPECT_EQ(panel["login"], true);
        EXPECT_EQ(panel["name"], "glimra_player");
        if (cashOut) {  // the cash-out view covers the panel, which closes once that view is closed
            Tap(std::string(kViews) + "LeftPanelView/left/redeem");
            Step(30);
            ASSERT_EQ(TopView(), "RedeemView");
            EXPECT_EQ(Popups()["panel"]["covered"], true);
            Tap(std::string(kViews) + "RedeemView/top/back");
            Step(30);
            EXPECT_EQ(TopView(), "") << "the covered panel went with it";
            // Closing the cash-out view took the panel along, so it has to be opened again before
            // its quit entry can be tapped.
            Tap("GameScene/Hub/currency/setting");
            Step(20);
        }
        Tap(std::string(kViews) + "LeftPanelView/left/quit");
        EXPECT_TRUE(Until([&] { return Send({{"op", "scene"}})["scene"] == "Ingame"; }, 5));
        Quit();  // the same player comes back with cash-out offered
    }
}

TEST_F(HubPlayTest, TheBalloonComesWithAReadyAdAndItsPopupPaysForEachWatchedAd) {
    Start();
    // Makes ads available whenever asked for, since the balloon comes only with a rewarded ad
    // ready.
    Send({{"op", "ads"}, {"fill", "always"}});
    ASSERT_TRUE(Until([&] { return Popups()["balloon"]["inStage"] == true; }, 40))
        << "a ready rewarded ad brings the balloon";
    Seconds(2.5);  // it slides in
    const std::string balloon = Popups()["balloon"]["path"];
    EXPECT_EQ(Tap(balloon)["receiver"], balloon);
    Step(20);
    ASSERT_FALSE(Popups()["freeToken"].is_null()) << "the balloon opened no popup";
    // The base amount comes from the program's own configuration row, so a changed reward needs no
    // change here.
    const int base =
        Send({{"op", "record"}, {"table", "GlimGlobalConfigData"}, {"index", 0}})["record"]["adsRewardCoin"];
    for (int ad = 0; ad < 2; ++ad) {
        const int coins = Coins();
        Tap(std::string(kViews) + "FreeTokenView/frame/ads");
        WatchAd();
        Seconds(4);
        const int gained = Coins() - coins;
        // The payout varies around the base: at least base - 20 and less than base + 20, so 80 to
        // 119 for a base of 100.
        EXPECT_GE(gained, base - 20) << "ad " << ad;
        EXPECT_LT(gained, base + 20) << "ad " << ad;
        EXPECT_FALSE(Popups()["freeToken"].is_null()) << "the popup stays for another ad";
        Seconds(2);
    }
    Tap(std::string(kViews) + "FreeTokenView/frame/quit");
    Step(20);
    EXPECT_TRUE(Popups()["freeToken"].is_null());
}

TEST_F(HubPlayTest, TheTokenCounterCountsUpAfterAPayout) {
    Start();
    const std::string before = Popups()["coin"]["text"];
    Tap("GameScene/Hub/pig");
    Step(30);
    Tap(std::string(kViews) + "DailyRewardView/frame/ok");
    bool counted = false;
    std::string midway;
    // Counting lasts only a short while, so the text is sampled every three frames, for 240 frames
    // at most, to catch it under way.
    for (int i = 0; i < 80 && !counted; ++i) {
        Step(3);
        const Json coin = Popups()["coin"];
        if (coin["counting"] == true) {
            counted = true;
            midway = coin["text"];
        }
    }
    EXPECT_TRUE(counted) << "the counter counted up";
    Seconds(2);
    const Json coin = Popups()["coin"];
    EXPECT_EQ(coin["counting"], false);
    // Once counting has ended, the text must equal the balance, with no separators or rounding.
    EXPECT_EQ(coin["text"], std::to_string(Coins()));
    EXPECT_NE(coin["text"], before);
}

}  // namespace

// Where things are on screen, as the player sees them.
struct Box {
    // Two corners, not a corner and a size: x0 and y0 are the lower values, x1 and y1 the higher
    // ones.
    float x0, y0, x1, y1;
    // The margin narrows the outer box at the sides only, and touching the limit still counts as
    // inside. With an outer box from 0 to 100 and a margin of 7.5, x must lie between 7.5 and
    // 92.5.
    bool Inside(const Box& outer, float sideMargin = 0) const {
        return x0 >= outer.x0 + sideMargin && x1 <= outer.x1 - sideMargin && y0 >= outer.y0 && y1 <= outer.y1;
    }
    // Strict comparisons: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap.
    bool Overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// Inherits the moves of the play tests; their test cases belong to the base fixture and are not
// run again for this one.
class HubLayoutTest : public HubPlayTest {
protected:
    // The rim of a popup's frame: its share of the frame's width on either side that the border art
    // takes up; the controls and tiles a popup holds stay inside it (labels are checked by their fit).
    static constexpr float kRim = 0.075f;

    Box BoxOf(const std::string& path) {
        const Json r = Send({{"op", "rect"}, {"path", path}});
        EXPECT_EQ(r["ok"], true) << path << ": " << r.dump();
        const Json& rect = r["rect"];
        // A member missing from the rect reads as 0. Position and size become corners: x 40 with
        // width 100 gives 40 and 140.
        const float x = rect.value("x", 0.0f), y = rect.value("y", 0.0f);
        return {x, y, x + rect.value("width", 0.0f), y + rect.value("height", 0.0f)};
    }
    // Every label shown under `path` fits its rect at the size it is drawn at.
    void ExpectTextsFit(const std::string& path) {
        const Json texts = Send({{"op", "texts"}, {"path", path}});
        ASSERT_EQ(texts["ok"], true) << texts.dump();
        for (const Json& text : texts["texts"]) EXPECT_EQ(text["fits"], true) << text.dump();
    }
    void ExpectInsideFrame(const std::string& frame, const std::vector<std::string>& parts) {
        const Box outer = BoxOf(frame);
        // The rim follows the frame's width: a frame 400 wide keeps 30 free on either side, so a
        // part must lie between 30 and 370.
        const float rim = kRim * (outer.x1 - outer.x0);
        for (const std::string& part : parts)
            EXPECT_TRUE(BoxOf(frame + "/" + part).Inside(outer, rim)) << frame << "/" << part;
    }
};

TEST_F(HubLayoutTest, LabelsFitAndPopupsKeepTheirControlsInsideTheirFrames) {
    Start();
    for (const char* nav : {"nav_home", "nav_scratch", "nav_spin"}) {
        Tap(std::string("GameScene/Hub/bottom/") + nav);
        Step(10);
        SCOPED_TRACE(nav);
        ExpectTextsFit("GameScene/Hub");
    }
    // The expiry popup of the card on top.
    Tap("GameScene/Hub/bottom/nav_scratch");
    // Which card is on top is known only at run time, so its path is asked for and the expiry
    // button's name appended.
    Tap(Cards()["top"]["path"].get<std::string>() + "/expire");
    Step(20);
    ExpectTextsFit(std::string(kViews) + "CardExpireView");
    ExpectInsideFrame(std::string(kViews) + "CardExpireView/bg", {"clock", "Btn_ok"});
    Tap(std::string(kViews) + "CardExpireView/bg/Btn_ok");
    Step(20);
    // The daily ladder, ready and then counting down.
    std::vector<std::string> days;
    for (int i = 0; i < 7; ++i) days.push_back("days/day" + std::to_string(i));
    // The order matters: ok claims the ready reward, so the second pass finds the countdown, where
    // only quit is offered.
    for (const char* button : {"ok", "quit"}) {
        Tap("GameScene/Hub/pig");
        Step(30);
        SCOPED_TRACE(button);
        ExpectTextsFit(std::string(kViews) + "DailyRewardView");
        ExpectInsideFrame(std::string(kViews) + "DailyRewardView/frame", days);
        Tap(std::string(kViews) + "DailyRewardView/frame/" + button);
        Seconds(3);
    }
    // The side panel.
    Tap("GameScene/Hub/currency/setting");
    Step(30);
    ExpectTextsFit(std::string(kViews) + "LeftPanelView");
    ExpectInsideFrame(
        std::string(kViews) + "LeftPanelView/left",
        {"top/btn", "user", "home", "scratch", "spin", "lotto", "raffle", "quit", "privacy", "term"});
    // The shortcut closes the panel and also brings up the wheel's page, which the spin below
    // needs.
    Tap(std::string(kViews) + "LeftPanelView/left/spin");
    Step(30);
    // The prize popup of a wheel spin.
    SpinWheel();
    ASSERT_TRUE(Until([&] { return !Popups()["win"].is_null(); }, 4));
    ExpectTextsFit(std::string(kViews) + "WinView");
    ExpectInsideFrame(std::string(kViews) + "WinView/frame", {"content", "ads", "ok"});
    Tap(std::string(kViews) + "WinView/frame/ok");
    Step(10);
    SkipInterstitial();
    // Lets the wheel's payout finish before the balloon and its popup are measured.
    Seconds(4);
    // The free-token popup.
    Send({{"op", "ads"}, {"fill", "always"}});
    ASSERT_TRUE(Until([&] { return Popups()["balloon"]["inStage"] == true; }, 40));
    Seconds(2.5);
    Tap(Popups()["balloon"]["path"].get<std::string>());
    Step(30);
    ExpectTextsFit(std::string(kViews) + "FreeTokenView");
    ExpectInsideFrame(std::string(kViews) + "FreeTokenView/frame", {"balloon", "token", "ads"});
}

TEST_F(HubLayoutTest, TheBalloonWaitsOffScreenAndFloatsInClearOfEveryPagesControls) {
    // Ads are off from the very start; otherwise the balloon could float in before its waiting
    // place is measured.
    Start(false, R"({"sdk":{"ads":{"fill":"never"}}})");
    const std::string balloon = Popups()["balloon"]["path"];
    ASSERT_EQ(Popups()["balloon"]["inStage"], false);
    const Json screen = Send({{"op", "rect"}, {"path", balloon}})["screen"];
    const Box picture{0, 0, screen[0].get<float>(), screen[1].get<float>()};
    EXPECT_FALSE(BoxOf(balloon).Overlaps(picture)) << "with no ad to offer the balloon is not seen";
    Send({{"op", "ads"}, {"fill", "always"}});
    ASSERT_TRUE(Until([&] { return Popups()["balloon"]["inStage"] == true; }, 40));
    Seconds(2.5);
    // Measured once after it has slid in; this one box is held against the controls of all three
    // pages.
    const Box in = BoxOf(balloon);
    EXPECT_TRUE(in.Inside(picture)) << "it floats fully into view";
    const struct {
        const char* nav;
        std::vector<std::string> controls;
    } pages[] = {
        {"nav_home", {"content/home/help", "content/home/items", "content/home/promo", "pig", "currency"}},
        {"nav_scratch", {"content/scratch/help", "pig", "currency"}},
        {"nav_spin",
         {"content/spin/help", "content/spin/normal/wheel/outer", "content/spin/normal/wheel/btn", "pig",
          "currency"}},
    };
    for (const auto& page : pages) {
        Tap(std::string("GameScene/Hub/bottom/") + page.nav);
        Step(10);
        std::vector<std::string> controls = page.controls;
        // The top card's full path comes from the running program and cannot stand in the table
        // above.
        if (std::string(page.nav) == "nav_scratch") controls.push_back(Cards()["top"]["path"]);
        for (const std::string& control : controls) {
            // Table entries are relative to the hub while the card's path already starts at the
            // scene, so the prefix is added only where it is missing.
            const std::string path =
                control.rfind("GameScene/", 0) == 0 ? control : "GameScene/Hub/" + control;
            Box box = BoxOf(path);
            // The carousel's row also holds cards off screen, so its own rect would be too wide. A
            // card of the first one's size is placed at the middle: on a screen 1080 wide, a card
            // of 600 spans 240 to 840.
            if (control == "content/home/items") {
                // The carousel's card in the middle of the page: its cards are alike, side by side.
                const Box first = BoxOf(path + "/SpinCardItem");
                const float middle = (picture.x0 + picture.x1) / 2, half = (first.x1 - first.x0) / 2;
                box = {middle - half, first.y0, middle + half, first.y1};
            }
            EXPECT_FALSE(in.Overlaps(box)) << page.nav << ": " << path;
        }
    }
}
