// The lotto, raffles, leaderboard and cash-out inside the hub scene itself, played as a player would:
// the pages reached through the bottom bar, numbers picked on the picker's balls, a winning ticket paid
// through the hub's prize popup into the counters, raffle tickets bought with exactly the balance, and
// the redeem view and leaderboard opened from the side panel and the top bar, against the real game
// service on loopback.
#include <algorithm>
#include <set>
#include <tuple>

#include "SweepsServiceFixture.h"

namespace {

using namespace sweeps_e2e;

// Plays the hub scene by tapping objects through the driver, then checks the game's reported
// state, the texts and rectangles on screen, and in the cash-out test the service's ledger.
// HubGame or CashOutHubGame starts a game, OpenHub loads the bundle and waits for the scene, and
// the tests go on with Navigate, ToLotto and the view helpers. A reply is a snapshot, so tests ask
// again after acting. Paths start from kHub for parts of the scene and from ViewObject for views
// opened over it.
constexpr const char* kHub = "GameScene/Hub/";

// Adds hub navigation and screen measuring to the shared service fixture. The static helpers keep
// no state and take the game process as an argument, so they work on whichever game a test
// started.
class SweepsInHubTest : public SweepsServiceFixture {
protected:
    // A game (signed in unless `signIn` is false) with the hub scene open from its bundle.
    std::unique_ptr<ProgramProcess> HubGame(const std::string& name,
                                            const std::vector<std::pair<std::string, Json>>& records = {},
                                            bool signIn = true) {
        auto game = Game(name, records);
        // The raffle and layout tests pass false and play without a token; the lotto draw and
        // leaderboard tests sign in before the hub opens.
        if (signIn) {
            EXPECT_EQ(SignIn(*game)["tokenHeld"], true);
        }
        OpenHub(*game);
        return game;
    }
    // An install that offers cash-out: the remote switch that the stand-in's fetches bring.
    std::unique_ptr<ProgramProcess> CashOutHubGame(const std::string& name, Json profile) {
        Json settings = {{"sdk", {{"remote", {{"values", {{"android_dollar_ui", 1}}}}}}}};
        auto game = Game(name, {{"Profile_1", Profile(std::move(profile))}}, 0, settings);
        // The switch arrives through a fetch while the game runs, so frames must pass before it
        // can take effect. The haveCashOut check below fails if it did not arrive.
        game->Send({{"op", "step"}, {"frames", 60}});
        EXPECT_EQ(SignIn(*game)["lastCode"], "0000");
        // CloseView does nothing for a view that is not open, so these calls hold whether or not
        // the notice and the offer appeared. They come before OpenHub so that neither is left
        // lying over the hub.
        CloseView(*game, "MoneyNoticeView", "/back");
        CloseView(*game, "RateUsView", "/bg/CloseButton");  // the offer of a wallet above 2 dollars
        OpenHub(*game);
        EXPECT_EQ(game->Send({{"op", "hub"}})["haveCashOut"], true);
        CloseView(*game, "HelpView", "/frame/play");  // the first visit's help
        return game;
    }
    static void OpenHub(ProgramProcess& game) {
        game.Send({{"op", "bundle"}, {"do", "load"}});
        // Polls for at most 100 rounds of 5 frames, 500 in all. Running out is not reported here;
        // the ok check on the open command below is the next one to fail.
        for (int i = 0; i < 100 && game.Send({{"op", "bundle"}})["open"].empty(); ++i)
            game.Send({{"op", "step"}, {"frames", 5}});
        Json opened = game.Send({{"op", "hub"}, {"do", "open"}});
        // A fatal failure leaves OpenHub but not its caller, so HubGame still returns the game and
        // the test goes on to its own checks.
        ASSERT_EQ(opened["ok"], true) << opened.dump();
        // The scene's name alone is not enough: the hub must also report itself initialised before
        // its pages and buttons can be used.
        for (int i = 0; i < 100; ++i) {
            game.Send({{"op", "step"}, {"frames", 5}});
            if (game.Send({{"op", "scene"}})["scene"] == "GameScene" &&
                game.Send({{"op", "hub"}})["initialised"] == true)
                break;
        }
        ASSERT_EQ(game.Send({{"op", "hub"}})["initialised"], true) << "the hub never came up";
        Settle(game);
    }

    // The object of the view `name` on the stack, or "" when it is not open.
    static std::string ViewObject(ProgramProcess& game, const std::string& name) {
        Json views = game.Send({{"op", "views"}})["views"];
        // The search runs in the order TopView relies on, so if a view is listed twice the one
        // nearer the top is returned. An entry whose object is not a string is passed over as if
        // it were closed.
        for (const Json& view : views)
            if (view["view"] == name && view["object"].is_string()) return view["object"];
        return "";
    }
    // Takes the first entry of the list as the top one. An empty list gives "", so comparing the
    // result with "" checks that nothing is open over the hub.
    static std::string TopView(ProgramProcess& game) {
        Json views = game.Send({{"op", "views"}})["views"];
        return views.empty() ? "" : views[0]["view"].get<std::string>();
    }
    // Closes a view that may or may not have appeared. The 30 frames let it go away before the
    // next tap; the helper does not check that it did, so a test that depends on it must look for
    // itself.
    static void CloseView(ProgramProcess& game, const std::string& name, const std::string& button) {
        const std::string view = ViewObject(game, name);
        if (view.empty()) return;
        Tap(game, view + button);
        game.Send({{"op", "step"}, {"frames", 30}});
    }
    static void Navigate(ProgramProcess& game, const char* button) {
        Tap(game, std::string(kHub) + "bottom/" + button);
        game.Send({{"op", "step"}, {"frames", 10}});
    }
    // Opens the lotto page and gets past its help if that comes up. not_show is tapped first,
    // while the help is still open, and play then leaves it. A page that opens without the help
    // takes the early return, so a test can call this more than once.
    static void ToLotto(ProgramProcess& game) {
        Navigate(game, "nav_lotto");
        Settle(game);
        const std::string help = ViewObject(game, "LottoHelpView");
        if (help.empty()) return;
        Tap(game, help + "/frame/not_show");
        Tap(game, help + "/frame/play");
        game.Send({{"op", "step"}, {"frames", 30}});
    }
    // A failed read marks the test as failed with the path and reply, then returns "", so the
    // checks that follow still run and report.
    static std::string TextOf(ProgramProcess& game, const std::string& path) {
        Json text = game.Send({{"op", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}});
        EXPECT_EQ(text["ok"], true) << path << ": " << text.dump();
        return text["value"].is_string() ? text["value"].get<std::string>() : "";
    }
    // Comparing with true makes a reply without an active value count as inactive.
    static bool Active(ProgramProcess& game, const std::string& path) {
        return game.Send({{"op", "find"}, {"path", path}})["active"] == true;
    }
    static Json Popups(ProgramProcess& game) { return game.Send({{"op", "hub.popups"}}); }
    // Edges in a space where y grows upward, so a higher object has the larger values. The layout
    // tests depend on this direction: "a lies below b" is written as a.top <= b.bottom.
    struct Box {
        float left, bottom, right, top;
    };
    static Box RectOf(ProgramProcess& game, const std::string& path) {
        Json rect = game.Send({{"op", "rect"}, {"path", path}});
        EXPECT_EQ(rect["ok"], true) << path << ": " << rect.dump();
        const Json& r = rect["rect"];
        if (!r.is_object()) return {};
        // The reply holds a corner and a size: y 100 with height 40 becomes bottom 100 and top
        // 140.
        const float x = r["x"], y = r["y"], w = r["width"], h = r["height"];
        return {x, y, x + w, y + h};
    }
};

TEST_F(SweepsInHubTest, NumbersPickedOnTheBallsAndAQuickPickTheDrawHitsPayThroughThePrizePopup) {
    // The draw is fixed before the game starts, so the first one it fetches is already this one.
    Admin("/test/lotto?numbers=5,10,15,20,25,30");
    auto game = HubGame("lotto", {{"Profile_1", Profile({{"coin", 200}})}});
    ToLotto(*game);
    ASSERT_EQ(game->Send({{"op", "hub"}})["page"], 3);
    Json lotto = game->Send({{"op", "lotto"}});
    ASSERT_EQ(lotto["page"]["path"], "GameScene/Hub/content/lotto") << lotto.dump();
    EXPECT_EQ(lotto["draw"]["numbers"], Json({5, 10, 15, 20, 25, 30})) << "the service's draw";

    // The first ticket: five blue balls and a red one picked by hand, one taken back and another chosen.
    Tap(*game, std::string(kHub) + "content/lotto/btn");
    const std::string picker = ViewObject(*game, "LottoAddNumberView");
    ASSERT_FALSE(picker.empty());
    for (int ball : {0, 11, 22, 33, 44}) Tap(*game, picker + "/card/blue_panel/ball" + std::to_string(ball));
    Tap(*game, picker + "/card/red_panel/ball6");
    // One button has two roles: it reads "Done" when all six slots are filled and "Quick Pick"
    // while one is empty.
    EXPECT_EQ(TextOf(*game, picker + "/card/btn/Text"), "Done");
    Tap(*game, picker + "/card/blue_panel/ball22");  // taken back
    EXPECT_EQ(TextOf(*game, picker + "/card/choose/2/Text"), "?");
    EXPECT_EQ(TextOf(*game, picker + "/card/btn/Text"), "Quick Pick");
    Tap(*game, picker + "/card/blue_panel/ball58");
    EXPECT_EQ(TextOf(*game, picker + "/card/choose/2/Text"), "59");
    Tap(*game, picker + "/card/btn");
    game->Send({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(ViewObject(*game, "LottoAddNumberView"), "");
    lotto = game->Send({{"op", "lotto"}});
    ASSERT_EQ(lotto["tickets"][0]["state"], "pending") << lotto.dump();
    // Ball names count from 0 and numbers from 1, so blue balls 0, 11, 58, 33 and 44 and red ball
    // 6 give 1, 12, 59, 34, 45 and 7. The order is that of the slots, not sorted: 59 took the
    // place that 23 left.
    EXPECT_EQ(lotto["tickets"][0]["numbers"], Json({1, 12, 59, 34, 45, 7}));
    EXPECT_EQ(TextOf(*game, std::string(kHub) + "content/lotto/numbers/my/Text"), "YOUR NUMBERS(1)");

    // The second ticket by quick pick, for a rewarded ad.
    Tap(*game, std::string(kHub) + "content/lotto/ads");
    Json ads;
    // The condition fetches a new reply in each round, so ads holds the latest one when the loop
    // ends, after at most 600 frames.
    for (int i = 0; i < 100 && (ads = game->Send({{"op", "ads"}}))["showing"].is_null(); ++i)
        game->Send({{"op", "step"}, {"frames", 6}});
    ASSERT_FALSE(ads["showing"].is_null()) << "no rewarded ad came on screen";
    ASSERT_EQ(game->Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
    game->Send({{"op", "step"}, {"frames", 10}});
    const std::string second = ViewObject(*game, "LottoAddNumberView");
    ASSERT_FALSE(second.empty());
    Tap(*game, second + "/card/btn");  // quick pick
    EXPECT_EQ(TextOf(*game, second + "/card/btn/Text"), "Done");
    Tap(*game, second + "/card/btn");
    game->Send({{"op", "step"}, {"frames", 30}});
    lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["page"]["pending"], 2);
    ASSERT_EQ(lotto["tickets"][1]["state"], "pending") << lotto.dump();

    // The next day's draw holds the hand-picked ticket's first number and nothing of the other.
    std::set<int> taken;
    // The last number of a ticket is the red one. Adding 100 keeps it apart from the blue numbers,
    // so red 7 is stored as 107 and blue 7 stays free for the draw.
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 6; ++p)
            taken.insert(lotto["tickets"][t]["numbers"][p].get<int>() + (p == 5 ? 100 : 0));
    int hit = 0;
    // Finds the first blue number of the hand-picked ticket that the quick pick lacks; end() - 1
    // leaves the red number out of the search. If the quick pick holds 1 but not 12, hit becomes
    // 12.
    for (int p = 0; p < 5 && !hit; ++p) {
        const int n = lotto["tickets"][0]["numbers"][p];
        if (std::count(lotto["tickets"][1]["numbers"].begin(), lotto["tickets"][1]["numbers"].end() - 1, n) ==
            0)
            hit = n;
    }
    std::string next = std::to_string(hit);
    // Adds the four lowest blue numbers found on neither ticket. With hit 1, and a quick pick
    // holding 2 and 3 but otherwise only blues above 7, the draw begins 1,4,5,6,7. The comma keeps
    // both steps under the if, so found counts just the numbers added.
    for (int n = 1, found = 0; found < 4; ++n)
        if (!taken.count(n)) next += "," + std::to_string(n), ++found;
    // The loop needs no upper bound: two tickets take at most two red numbers, so one of 1, 2 and
    // 3 is free.
    for (int red = 1;; ++red)
        if (!taken.count(100 + red)) {
            next += "," + std::to_string(red);
            break;
        }
    Admin("/test/lotto?numbers=" + next);
    // The service and the game keep separate clocks, and both must move by the same day; shifting
    // one alone would leave them disagreeing about which draw is due.
    Admin("/test/clock?shift=86400");
    ShiftGameClock(*game, 86400);
    // Going to the raffle page and back enters the lotto page anew after the clocks have moved.
    Navigate(*game, "nav_raffle");
    ToLotto(*game);
    Settle(*game);
    game->Send({{"op", "step"}, {"frames", 30}});
    ASSERT_EQ(TopView(*game), "WinView") << game->Send({{"op", "views"}}).dump();
    Json win = Popups(*game)["win"];
    EXPECT_EQ(win["win_token"], "200") << win.dump();
    EXPECT_EQ(Popups(*game)["coin"]["text"], "200") << "the popup pays nothing itself";
    Tap(*game, ViewObject(*game, "WinView") + "/frame/got_it");
    // The frames give the credit time to reach the counter. The win is 200 on top of the 200 coins
    // the profile began with, hence 400 in both the profile and the top bar, with no credit still
    // pending.
    game->Send({{"op", "step"}, {"frames", 150}});
    lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["page"]["prizesPaid"], 1);
    EXPECT_EQ(game->Send({{"op", "profile"}})["profile"]["coin"], 400);
    EXPECT_EQ(Popups(*game)["coin"]["text"], "400");
    EXPECT_EQ(game->Send({{"op", "hub"}})["pendingCredits"], 0);
    EXPECT_EQ(TopView(*game), "");
}

TEST_F(SweepsInHubTest, ThreeRaffleTicketsBoughtWithExactlyTheBalanceOnTheRafflePage) {
    auto game = HubGame("raffle", {{"Profile_1", Profile({{"coin", 600}})}}, false);
    Navigate(*game, "nav_raffle");
    ASSERT_EQ(game->Send({{"op", "hub"}})["page"], 4);
    const std::string item = std::string(kHub) + "content/raffle/mask/content/item0/";
    Json raffle = game->Send({{"op", "raffles"}})["raffles"][0];
    EXPECT_EQ(raffle["item"], std::string(kHub) + "content/raffle/mask/content/item0");
    EXPECT_EQ(raffle["state"], "running");
    Tap(*game, item + "detail/buy_btn");
    const std::string buy = ViewObject(*game, "BuyRaffleView");
    ASSERT_FALSE(buy.empty());
    // The presses ask for more tickets than 600 coins can pay for, and the count stops at 3. Three
    // tickets that bring the balance to 0 mean 200 coins each, so a changed price needs a changed
    // starting balance here.
    for (int press = 0; press < 4; ++press) Tap(*game, buy + "/buy_panel/count/add");
    EXPECT_TRUE(Active(*game, buy + "/buy_panel/notice")) << "a fourth ticket is more than the balance";
    // No separate confirm button is tapped: once the view has been left through back, the coins
    // are spent and the tickets counted.
    Tap(*game, buy + "/back");
    game->Send({{"op", "step"}, {"frames", 60}});
    EXPECT_EQ(game->Send({{"op", "profile"}})["profile"]["coin"], 0);
    EXPECT_EQ(game->Send({{"op", "raffles"}})["raffles"][0]["count"], 3);
    EXPECT_EQ(Popups(*game)["coin"]["text"], "0");
    EXPECT_EQ(TopView(*game), "");
}

TEST_F(SweepsInHubTest, TheSidePanelAndTheDollarCounterOpenTheRedeemViewWhichDebitsOnce) {
    auto game = CashOutHubGame("redeem", {{"dollar", 150.0}});
    Tap(*game, std::string(kHub) + "currency/setting");
    Json panel = Popups(*game)["panel"];
    ASSERT_EQ(panel["shown"], true) << panel.dump();
    ASSERT_EQ(panel["entries"]["redeem"], true);
    Tap(*game, panel["path"].get<std::string>() + "/left/redeem");
    game->Send({{"op", "step"}, {"frames", 30}});
    std::string redeem = ViewObject(*game, "RedeemView");
    ASSERT_FALSE(redeem.empty()) << game->Send({{"op", "views"}}).dump();
    EXPECT_EQ(TopView(*game), "RedeemView");

    const std::string card = redeem + "/wallet/cash_card/card0/";
    Json typed = game->Send({{"op", "type"}, {"path", card + "input"}, {"text", "player@example.com"}});
    EXPECT_EQ(typed["text"], "player@example.com") << typed.dump();
    Tap(*game, card + "ok");
    Json state;
    // Waits for the answer for at most 1200 frames. The ten frames after it let the screen catch
    // up, and the state is read again because the loop's last reply is older than they are.
    for (int i = 0; i < 600 && (state = game->Send({{"op", "cashout"}}))["waiting"] == true; ++i)
        game->Send({{"op", "step"}, {"frames", 2}});
    game->Send({{"op", "step"}, {"frames", 10}});
    state = game->Send({{"op", "cashout"}});
    EXPECT_EQ(state["lastCode"], "1005");
    EXPECT_EQ(state["debits"], 1);
    // The request takes 100 of the 150 dollars. The wallet, the debit count and the ledger are
    // checked separately, so a debit made on one side alone fails the test.
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 50.0f);
    EXPECT_EQ(LedgerRows("pending"), 1);
    EXPECT_EQ(Popups(*game)["money"]["text"], "50") << "the top bar shows the debited balance";

    Tap(*game, redeem + "/top/back");
    game->Send({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(ViewObject(*game, "RedeemView"), "");
    EXPECT_EQ(Popups(*game)["panel"], nullptr) << "the panel closed as the redeem view opened over it";

    // The dollar counter is the second way into the same view, tried after a finished request so
    // that a repeated send would show in the debit count and the ledger.
    Tap(*game, std::string(kHub) + "currency/money");
    game->Send({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(TopView(*game), "RedeemView");
    EXPECT_EQ(game->Send({{"op", "cashout"}})["debits"], 1) << "opening again sends nothing";
    EXPECT_EQ(LedgerRows("all"), 1);
}

TEST_F(SweepsInHubTest, TheSidePanelOpensTheLeaderboardOnceItIsReady) {
    auto game =
        HubGame("board", {{"GlimLeaderboardData_0",
                           {{"id", "0"}, {"coin", 5300}, {"currentRanking", 12}, {"lastRanking", 30}}}});
    Json board;
    // The board may need several rounds to become ready, so this polls up to 50 times, and the
    // assertion prints the last reply if it never does.
    for (int i = 0; i < 50 && (board = game->Send({{"op", "leaderboard"}}))["ready"] != true; ++i)
        Settle(*game);
    ASSERT_EQ(board["ready"], true) << board.dump();
    Tap(*game, std::string(kHub) + "currency/setting");
    Json panel = Popups(*game)["panel"];
    ASSERT_EQ(panel["shown"], true) << panel.dump();
    ASSERT_EQ(panel["entries"]["leaderboard"], true);
    // HubGame passes no android_dollar_ui value, unlike CashOutHubGame, so the same panel comes
    // without its redeem entry.
    EXPECT_EQ(panel["entries"]["redeem"], false) << "no cash-out on this install";
    Tap(*game, panel["path"].get<std::string>() + "/left/leaderboard");
    game->Send({{"op", "step"}, {"frames", 30}});
    const std::string view = ViewObject(*game, "LeaderboardView");
    ASSERT_FALSE(view.empty()) << game->Send({{"op", "views"}}).dump();
    EXPECT_EQ(TopView(*game), "LeaderboardView");
    Tap(*game, view + "/back");
    game->Send({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(TopView(*game), "");
}

// Every raffle shows whole between the page's title and the hub's bottom bar.
TEST_F(SweepsInHubTest, EveryRaffleShowsBetweenThePageTitleAndTheBottomBar) {
    auto game = HubGame("layout", {}, false);
    Navigate(*game, "nav_raffle");
    const Json raffles = game->Send({{"op", "raffles"}})["raffles"];
    // Pins the number of raffles, so that the loop below cannot pass on an empty or shortened
    // list.
    ASSERT_EQ(raffles.size(), 4u);
    const Box title = RectOf(*game, std::string(kHub) + "content/raffle/title");
    const Box bar = RectOf(*game, std::string(kHub) + "bottom");
    const Box top = RectOf(*game, std::string(kHub) + "currency");
    EXPECT_LE(title.top, top.bottom) << "the title clears the top bar";
    // Holds the lower edge of whatever was measured last, starting with the title. If the title
    // ends at 900, the first raffle may reach 900.5; if that raffle ends at 700, the next may
    // reach 700.5. This needs the raffles listed from top to bottom, and the half unit absorbs
    // rounding.
    float above = title.bottom;
    for (const Json& raffle : raffles) {
        const std::string item = raffle["item"];
        const Box box = RectOf(*game, item);
        EXPECT_LE(box.top, above + 0.5f) << item << " overlaps what is above it";
        EXPECT_GE(box.bottom, bar.top - 0.5f) << item << " runs under the bottom bar";
        for (const char* part : {"detail/buy_btn", "icon/time", "detail/count"}) {
            const Box inner = RectOf(*game, item + "/" + part);
            EXPECT_GE(inner.left, box.left - 0.5f) << item << "/" << part;
            EXPECT_LE(inner.right, box.right + 0.5f) << item << "/" << part;
            EXPECT_GE(inner.bottom, box.bottom - 0.5f) << item << "/" << part;
        }
        above = box.bottom;
    }
}

// The picker's balls lie inside its card, the blue grid above the red hint and the red grid above the
// chosen numbers.
TEST_F(SweepsInHubTest, ThePickersBallsLieInsideItsCard) {
    auto game = HubGame("picker", {}, false);
    ToLotto(*game);
    Tap(*game, std::string(kHub) + "content/lotto/btn");
    const std::string picker = ViewObject(*game, "LottoAddNumberView");
    ASSERT_FALSE(picker.empty());
    const Box card = RectOf(*game, picker + "/card");
    const Box redHint = RectOf(*game, picker + "/card/red_hint");
    const Box chosen = RectOf(*game, picker + "/card/choose");
    // The card's frame is drawn over its outer tenth on each side.
    const float inset = (card.right - card.left) * 0.08f;
    // Pairs each panel with its number of balls and the upper edge of the part beneath it, which
    // none of its balls may cross. All 100 balls are measured, so a last row or column that spills
    // over is caught too.
    for (const auto& [panel, count, below] :
         {std::tuple{"blue_panel", 60, redHint.top}, std::tuple{"red_panel", 40, chosen.top}})
        for (int i = 0; i < count; ++i) {
            const std::string ball = picker + "/card/" + panel + "/ball" + std::to_string(i);
            const Box box = RectOf(*game, ball);
            EXPECT_GE(box.left, card.left + inset - 0.5f) << ball;
            EXPECT_LE(box.right, card.right - inset + 0.5f) << ball;
            EXPECT_GE(box.bottom, below - 0.5f) << ball;
        }
}

// The redeem, record and leaderboard views cover the hub's top bar with their own, and the podium's
// players stand below the leaderboard's header lines once it has risen.
TEST_F(SweepsInHubTest, FullScreenViewsCoverTheTopBarAndThePodiumClearsTheHeader) {
    auto game = CashOutHubGame("cover", {{"dollar", 150.0}});
    const Box bar = RectOf(*game, std::string(kHub) + "currency");
    // The view's own bar must reach at least as far as the hub's bar on all four sides. A larger
    // one passes; a smaller one would let the hub's counters show around it.
    auto covers = [&](const std::string& path) {
        const Box box = RectOf(*game, path);
        EXPECT_LE(box.left, bar.left + 0.5f) << path;
        EXPECT_GE(box.right, bar.right - 0.5f) << path;
        EXPECT_LE(box.bottom, bar.bottom + 0.5f) << path;
        EXPECT_GE(box.top, bar.top - 0.5f) << path;
    };
    Tap(*game, std::string(kHub) + "currency/money");
    const std::string redeem = ViewObject(*game, "RedeemView");
    ASSERT_FALSE(redeem.empty());
    covers(redeem + "/top");
    Tap(*game, redeem + "/top/record");
    const std::string record = ViewObject(*game, "RedeemRecordView");
    ASSERT_FALSE(record.empty());
    covers(record + "/title");
    // The record view was opened from the redeem view and lies over it, so it is closed first.
    Tap(*game, record + "/title/back");
    Tap(*game, redeem + "/top/back");

    Json board;
    for (int i = 0; i < 50 && (board = game->Send({{"op", "leaderboard"}}))["ready"] != true; ++i)
        Settle(*game);
    ASSERT_EQ(game->Send({{"op", "leaderboard"}, {"do", "view"}})["ok"], true);
    game->Send({{"op", "step"}, {"frames", 90}});  // the podium has risen
    const std::string view = ViewObject(*game, "LeaderboardView");
    ASSERT_FALSE(view.empty());
    covers(view + "/top_bar");
    const Box next = RectOf(*game, view + "/next_label");
    // This is an upper limit on something that rises, so it proves nothing until the movement has
    // ended: measured too early, the avatars would still be low and pass. Keep the frame count
    // above at least as long as the rise.
    for (const char* place : {"0", "1", "2"}) {
        const Box avatar = RectOf(*game, view + "/platform/" + place + "/avatar");
        EXPECT_LE(avatar.top, next.bottom + 0.5f) << "place " << place;
    }
}

}  // namespace
