// The promotion banner and the free-token balloon: the banner's rotation, its daily reward entry,
// the login entry gone for a player who is logged in, and the first-login bonus paid once; the
// balloon floating in with a ready ad and the free-token popup paying each watched ad while it stays.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SocialLogin.h"
#include "hub/popups/GlimraBalloon.h"
#include "hub/popups/GlimraBanner.h"
#include "hub/popups/GlimraFreeTokenView.h"
#include "hub/popups/HubPopupFixture.h"
#include "plugins/FacebookManager.h"
#include "plugins/PluginManager.h"

namespace hub_popups_test {
namespace {

// Places the banner or the balloon under the hub, lets its timers run and clicks it through the
// button's own event. The login tests also answer the sheet of the login SDK, and the balloon test
// plays ads and then uses up the supply. Results are read from the part itself, from the shared
// scratch card table and from the coins the hub has sent flying. Whether the player is logged in
// before the banner is placed matters, since that decides which entries it has.
class BannerBalloonTest : public HubPopupFixture {
protected:
    Engine::SceneObject* Place(const char* part) {
        return Engine::Instantiate(std::string("Hub/Parts/") + part, hub->GetTransform());
    }
    GlimraBanner* Banner() { return Place("PromoBanner")->GetComponent<GlimraBanner>(); }
    // A banner with nothing on show gives "(none)", so a comparison fails with a readable name
    // instead of following a null pointer.
    std::string ShownEntry(GlimraBanner* banner) {
        return banner->Shown() ? banner->Shown()->GetSceneObject()->Name() : "(none)";
    }
    Engine::SocialLogin& Sdk() { return *FindHostComponent<Engine::SocialLogin>(); }
    // Invokes the login entry's event directly, so it works while another entry is on show; a new
    // banner starts with b1. The frames before the assertion let the sheet open, and those after
    // the answer let the result reach the game.
    void LoginFromBanner(GlimraBanner* banner, bool allow) {
        banner->GetTransform()
            ->Find("mask/b2")
            ->GetSceneObject()
            ->GetComponent<Engine::Button>()
            ->onClick.Invoke();
        Step(2);
        ASSERT_TRUE(Sdk().SheetOpen());
        Sdk().Answer(allow);
        Step(2);
    }
    // One number for each card in table order, 1 for unlocked, so a whole bonus can be compared at
    // once.
    std::vector<int> Unlocked() {
        std::vector<int> unlocked;
        for (auto& card : TorviGame::GameData::Instance()->glimScratchDataList)
            unlocked.push_back(card->Unlock());
        return unlocked;
    }
};

TEST_F(BannerBalloonTest, TheBannerShowsItsEntriesInTurnEveryMinute) {
    GlimraBanner* banner = Banner();
    ASSERT_EQ(banner->childCount, 3);
    EXPECT_EQ(ShownEntry(banner), "b1");
    Advance(59.0f);
    EXPECT_EQ(ShownEntry(banner), "b1");
    // The checks fall at 64, 124 and 184 s, each at the end of a slide. Turns therefore start
    // every 60 s from the beginning of the last one; counted from its end, b3 would only start to
    // move at 124 s.
    Advance(5.0f);  // the first turn began at 60 s and took 4 s
    for (const char* next : {"b2", "b3", "b1"}) {
        if (std::string(next) != "b2") Advance(60.0f);
        EXPECT_EQ(ShownEntry(banner), next);
        EXPECT_NEAR(banner->Shown()->LocalPosition().y, 0.0f, 0.5f) << "it has slid into place";
        int shown = 0;
        // Counts the active entries, because the one that slid out must be switched off and not
        // merely moved out of the mask.
        for (const char* entry : {"b1", "b2", "b3"})
            shown +=
                banner->GetTransform()->Find(std::string("mask/") + entry)->GetSceneObject()->ActiveSelf();
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(BannerBalloonTest, TheDailyEntryOpensTheDailyReward) {
    GlimraBanner* banner = Banner();
    banner->GetTransform()
        ->Find("mask/b1")
        ->GetSceneObject()
        ->GetComponent<Engine::Button>()
        ->onClick.Invoke();
    Step(1);
    EXPECT_NE(View("DailyRewardView"), nullptr);
}

TEST_F(BannerBalloonTest, OnlyTheFirstLoginUnlocksThreeLockedScratchCards) {
    GlimraBanner* banner = Banner();
    LoginFromBanner(banner, false);
    EXPECT_EQ(Unlocked(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0})) << "a cancelled login earns nothing";
    // Opens a gap in the locked cards: 3, 5, 6 and 7 are left. The bonus has to skip card 4 and
    // take 3, 5 and 6, which leaves 7 locked; unlocking a fixed run of 3 to 5 would fail here.
    TorviGame::GameData::Instance()->glimScratchDataList[4]->SetUnlock(1);
    LoginFromBanner(banner, true);
    EXPECT_EQ(Unlocked(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}))
        << "the next three locked, in table order";
    // Card 7 is still locked, so a bonus paid a second time would show. The login entry must also
    // still be in this banner after the first success, or the helper could not find it.
    FacebookManager::Instance()->LogOut();
    LoginFromBanner(banner, true);
    EXPECT_EQ(Unlocked(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0})) << "a later login changes nothing";
}

TEST_F(BannerBalloonTest, APlayerWhoIsLoggedInNeverSeesTheLoginEntry) {
    // The login is finished before the banner is placed, so that the banner is built for a known
    // player.
    FacebookManager::Instance()->Login(nullptr);
    Step(2);
    Sdk().Answer(true);
    Step(2);
    ASSERT_TRUE(FacebookManager::Instance()->IsLoggedIn());
    GlimraBanner* banner = Banner();
    Step(1);
    EXPECT_EQ(banner->childCount, 2);
    EXPECT_EQ(banner->GetTransform()->Find("mask/b2"), nullptr);
    // One full turn, 60 s of waiting and 4 s of sliding, goes from b1 straight to b3.
    Advance(64.1f);
    EXPECT_EQ(ShownEntry(banner), "b3");
}

TEST_F(BannerBalloonTest, TheBalloonFollowsTheAdsAndItsPopupPaysEachWatchedAd) {
    Engine::SceneObject* object = Place("Balloon");
    auto* balloon = object->GetComponent<GlimraBalloon>();
    EXPECT_TRUE(balloon->inStage) << "an ad is ready: it floats in at once";
    Advance(2.1f);
    EXPECT_NEAR(object->GetRectTransform()->AnchoredPosition().y, balloon->inY, 0.5f);
    object->GetComponent<Engine::Button>()->onClick.Invoke();
    Step(1);
    ASSERT_NE(View("FreeTokenView"), nullptr);
    for (int ad = 1; ad <= 2; ++ad) {
        Press("FreeTokenView/frame/ads");
        WatchAd();
        // Exactly one payment for each ad so far, each worth 40 to 79 tokens.
        ASSERT_EQ(hub->flownCoins.size(), size_t(ad));
        EXPECT_GE(hub->flownCoins.back(), 40);
        EXPECT_LT(hub->flownCoins.back(), 80);
        EXPECT_NE(View("FreeTokenView"), nullptr) << "the popup stays for the next ad";
    }
    Press("FreeTokenView/frame/quit");
    EXPECT_EQ(Stack().Count(), 0u);

    // No ad fills any more: once the loaded ones are used, the next look sends the balloon away.
    Ads().SetFill(Engine::AdFill::Never, 1);
    // New ads are turned off before this loop; otherwise a refill after each closed ad could keep
    // it going.
    while (PluginManager::Instance()->IsRewardedAdsReady()) {
        PluginManager::Instance()->ShowRewardAds([] { return true; });
        Step(1);
        Ads().Close();
        Step(1);
    }
    // The balloon looks at the ads only at intervals, so a full interval has to pass before it is
    // sure to have noticed.
    Advance(GlimraBalloon::kCheckSeconds);
    EXPECT_FALSE(balloon->inStage);
    Advance(2.1f);
    EXPECT_NEAR(object->GetRectTransform()->AnchoredPosition().y, balloon->outY, 0.5f);
    // The click is sent although the balloon is out of view, since it is the balloon that has to
    // refuse it, not the pointer missing it.
    object->GetComponent<Engine::Button>()->onClick.Invoke();
    Step(1);
    EXPECT_EQ(View("FreeTokenView"), nullptr) << "off stage it opens nothing";
}

}  // namespace
}  // namespace hub_popups_test
