// The hub's screens as a player sees them: parts that must not hide behind or under each other, the
// wheel's cells and the spin cards following a cash-out switch while the hub is open, and the driver's
// view of the counters and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "e2e/HubSceneFixture.h"

namespace {

using Json = ProgramProcess::Json;

struct Box {
    double x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class HubScreens : public HubSceneFixture {
protected:
    Box RectOf(const std::string& path) {
        const Json reply = Send({{"op", "rect"}, {"path", path}});
        EXPECT_EQ(reply["ok"], true) << path << ": " << reply.dump();
        const Json& r = reply["rect"];
        const double x = r.value("x", 0.0), y = r.value("y", 0.0);
        return {x, y, x + r.value("width", 0.0), y + r.value("height", 0.0)};
    }
    std::string TextOf(const std::string& path) {
        const Json reply = Send({{"op", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}});
        EXPECT_EQ(reply["ok"], true) << path << ": " << reply.dump();
        return reply.value("value", "");
    }
    // Switches dollar prizes on through the remote setting and waits for the hub's tick to see it.
    void SwitchCashOutOn() {
        Send({{"op", "remote"}, {"values", {{"android_dollar_ui", 1}}}, {"fetch", true}});
        for (int i = 0; i < 20 && Hub()["haveCashOut"] != true; ++i) Seconds(0.5);
        ASSERT_EQ(Hub()["haveCashOut"], true);
        Seconds(1.2);
    }
};

TEST_F(HubScreens, NoPartHidesUnderAnother) {
    Start();
    const std::string hub = "GameScene/Hub/";
    Tap(hub + "bottom/nav_spin");
    Step(2);
    const Box bottomBar = RectOf(hub + "bottom");
    const Box panel = RectOf(hub + "content/spin/normal/reward");
    EXPECT_FALSE(panel.Overlaps(bottomBar)) << "the last prize sits above the bottom bar";
    EXPECT_FALSE(panel.Overlaps(RectOf(hub + "content/spin/normal/wheel/btn")));
    // The ad spins left stay readable when the ad spin button takes the free button's place.
    EXPECT_FALSE(RectOf(hub + "content/spin/normal/wheel/btn/ads_count")
                     .Overlaps(RectOf(hub + "content/spin/normal/wheel/ads")));

    // A locked card: its title clears the padlock drawn in the upper half of the cover, and its discard
    // button clears the expiry time below it, so a tap on the time never throws the card away.
    Tap(hub + "bottom/nav_scratch");
    for (int i = 0; i < 3; ++i) CompleteTopCard();
    const Json top = Cards()["top"];
    ASSERT_EQ(top["state"], "locked") << top.dump();
    const std::string card = top["path"];
    const Box cover = RectOf(card + "/cover");
    const Box title = RectOf(card + "/cover/title");
    EXPECT_GT(title.y0, cover.y0 + (cover.y1 - cover.y0) * 0.8) << "the title is above the padlock";
    EXPECT_FALSE(RectOf(card + "/cover/discard").Overlaps(RectOf(card + "/expire")));
    EXPECT_FALSE(RectOf(card + "/cover/discard").Overlaps(RectOf(card + "/cover/unlock")));
}

TEST_F(HubScreens, WheelCellsAndSpinCardsFollowACashOutSwitch) {
    Start();
    ASSERT_EQ(Hub()["haveCashOut"], false);
    // Bring a dollar card of the offer into view; with dollars off it shows its token prize.
    const std::vector<std::string> offer = SpinIds();
    int dollarCard = -1;
    for (int i = 0; i < int(offer.size()) && dollarCard < 0; ++i)
        if (Record("GlimHomeSpinData", offer[i]).value("hitType", 0) != 0) dollarCard = i;
    ASSERT_GE(dollarCard, 0) << "the offer holds a dollar card";
    const int page = std::max(dollarCard - 1, 0);  // the card is the current or the next one
    for (int i = 0; i < 20 && Cards()["spinPage"] != page; ++i) {
        Send({{"op", "drag"}, {"path", "GameScene/Hub/content/home/items"}, {"delta", {-300, 0}}});
        Seconds(1);
    }
    ASSERT_EQ(Cards()["spinPage"], page);
    const Json card = Record("GlimHomeSpinData", offer[size_t(dollarCard)]);
    auto winLabels = [this] {
        std::vector<double> shown;
        const Json texts = Send({{"op", "texts"}, {"path", "GameScene/Hub/content/home/items"}});
        for (const Json& t : texts["texts"]) {
            const std::string text = t["text"];
            if (text.rfind("WIN ", 0) == 0) shown.push_back(std::stod(text.substr(4)));
        }
        return shown;
    };
    auto shows = [](const std::vector<double>& labels, double value) {
        return std::any_of(labels.begin(), labels.end(),
                           [value](double v) { return std::abs(v - value) < 0.001; });
    };
    EXPECT_TRUE(shows(winLabels(), card.value("token", 0)));

    // A dollar cell of the wheel reads as a plain count while dollars are not offered.
    Tap("GameScene/Hub/bottom/nav_spin");
    Step(2);
    int dollarCell = -1;
    for (int i = 0; i < 18 && dollarCell < 0; ++i) {
        const Json row = Send({{"op", "record"}, {"table", "GlimSpinGameData"}, {"index", i}})["record"];
        if (row.value("type", -1) == 1) dollarCell = i;
    }
    ASSERT_GE(dollarCell, 0) << "the wheel table has a dollar cell";
    const std::string label =
        "GameScene/Hub/content/spin/normal/wheel/outer/inner/s" + std::to_string(dollarCell) + "/Text";
    EXPECT_NE(TextOf(label).rfind('$', 0), 0u) << "no dollar sign while dollars are not offered";

    SwitchCashOutOn();
    EXPECT_EQ(TextOf(label).rfind('$', 0), 0u) << "a dollar cell shows its dollars: " << TextOf(label);
    Tap("GameScene/Hub/bottom/nav_home");
    Step(2);
    EXPECT_TRUE(shows(winLabels(), card.value("dollar", 0.0))) << "the dollar card shows its dollars";
    EXPECT_EQ(Cards()["spinPage"], page) << "the carousel stays where the player left it";
    // Opened, the card's reels show its prize in the same words as the carousel.
    std::set<std::string> carousel;
    const Json texts = Send({{"op", "texts"}, {"path", "GameScene/Hub/content/home/items"}});
    for (const Json& t : texts["texts"]) carousel.insert(t["text"].get<std::string>());
    ASSERT_EQ(Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", card["id"]}})["ok"], true);
    const std::string reels = TextOf("GameScene/UIRoot/HomeSpinView/root/win/Text");
    EXPECT_TRUE(carousel.count(reels)) << reels << " is not on the carousel: " << texts.dump();
}

TEST_F(HubScreens, HiddenCountersAndTheBannerAreReported) {
    Start();
    Json popups = Send({{"op", "hub.popups"}});
    ASSERT_TRUE(popups["money"].is_object()) << "the hidden dollar counter is still reported";
    EXPECT_EQ(popups["money"]["shown"], false);
    ASSERT_TRUE(popups["banner"].is_object());
    const std::string banner = popups["banner"]["path"];
    EXPECT_EQ(Send({{"op", "find"}, {"path", banner + "/mask/b1"}})["exists"], true);
    Tap("GameScene/Hub/bottom/nav_spin");
    Step(2);
    popups = Send({{"op", "hub.popups"}});
    EXPECT_TRUE(popups["banner"].is_object()) << "the banner on the hidden home page is still reported";
}

}  // namespace

TEST_F(HubScreens, TheReelsShowTheirOwnCounterAndItsIconsFlyAboveThem) {
    Start();
    const std::string view = "GameScene/UIRoot/HomeSpinView";
    // A new player's token card always hits its goal: the prize flies into the view's own counter.
    const int before = Profile()["coin"];
    ASSERT_EQ(Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", SpinIds()[0]}})["ok"], true);
    EXPECT_EQ(TextOf(view + "/currency/coin/text"), std::to_string(before));
    bool flying = false;
    for (int i = 0; i < 200 && !flying; ++i) {
        Step(3);
        flying = !Send({{"op", "find"}, {"path", view + "/FlyLayer"}})["children"].empty();
    }
    EXPECT_TRUE(flying) << "the icons fly on the view, above its mask";
    Seconds(2.5);
    const int after = Profile()["coin"];
    EXPECT_GT(after, before);
    EXPECT_EQ(TextOf(view + "/currency/coin/text"), std::to_string(after));
    EXPECT_EQ(Send({{"op", "find"}, {"path", view + "/currency/money"}})["active"], false)
        << "no dollar counter without cash-out";
}

TEST_F(HubScreens, PopupTitlesSitInsideTheirFramesBorder) {
    // The frame's border takes the top 7% of its height: a title above that line runs over it.
    auto expectTitleInside = [this](const std::string& view) {
        SCOPED_TRACE(view);
        const Box frame = RectOf(view + "/frame");
        const Box title = RectOf(view + "/frame/title");
        EXPECT_LE(title.y1, frame.y1 - 0.07 * (frame.y1 - frame.y0));
        EXPECT_GE(title.x0, frame.x0);
        EXPECT_LE(title.x1, frame.x1);
    };
    Start(false, R"({"sdk":{"remote":{"values":{"android_dollar_ui":1}}}})");
    const std::string views = "GameScene/UIRoot/";
    ASSERT_EQ(Send({{"op", "views"}})["views"][0]["view"], "HelpView");
    expectTitleInside(views + "HelpView");
    Tap(views + "HelpView/frame/play");
    Step(20);
    Tap("GameScene/Hub/content/home/help");
    Step(20);
    expectTitleInside(views + "OfficialRulesView");
    Tap(views + "OfficialRulesView/frame/close");
    Step(20);
    Tap("GameScene/Hub/bottom/nav_spin");
    ASSERT_EQ(Send({{"op", "hub.wheel"}, {"do", "spin"}})["ok"], true);
    for (int i = 0; i < 100 && Send({{"op", "hub.popups"}})["win"].is_null(); ++i) Seconds(0.2);
    expectTitleInside(views + "WinView");
}

TEST_F(HubScreens, EveryPagesHelpButtonOpensItsOwnRules) {
    Start();
    const std::string views = "GameScene/UIRoot/";
    std::set<std::string> rules;
    for (const char* page : {"home", "scratch", "spin", "lotto"}) {
        SCOPED_TRACE(page);
        Tap(std::string("GameScene/Hub/bottom/nav_") + page);
        Step(20);
        // The lotto shows its own how-to-play the first time.
        const Json open = Send({{"op", "views"}})["views"];
        if (!open.empty() && open[0]["view"] == "LottoHelpView") {
            Tap(views + "LottoHelpView/frame/play");
            Step(20);
        }
        const std::string help = std::string("GameScene/Hub/content/") + page + "/help";
        ASSERT_EQ(Tap(help)["receiver"], help);
        Step(20);
        ASSERT_EQ(Send({{"op", "views"}})["views"][0]["view"], "OfficialRulesView");
        rules.insert(TextOf(views + "OfficialRulesView/frame/rules"));
        Tap(views + "OfficialRulesView/frame/close");
        Step(20);
    }
    EXPECT_EQ(rules.size(), 4u) << "each page has rules of its own";
}
