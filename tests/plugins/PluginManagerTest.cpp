// The ads facade's rules: show chances by placement, the stored switch, remote settings kept across
// failed fetches, and the reward of a rewarded ad paid and counted exactly once.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "plugins/PluginFixture.h"

namespace {

class PluginManagerTest : public PluginFixture {
protected:
    static Engine::AdUnitConfig Instant() {
        Engine::AdUnitConfig config;
        config.loadSeconds = 0;
        return config;
    }
    // A new engine for the next case of a table, with an empty store.
    void Restart() {
        NewRuntime();
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
    }
};

// Interstitials shown out of 1000 requests with the placement's setting: a setting s shows on the
// draws 0..s, so 0 still shows about one request in a hundred and 98 all but one in a hundred.
TEST_F(PluginManagerTest, AnInterstitialShowsWithTheChanceOfItsPlacement) {
    struct Case {
        int setting;
        int expectedMin, expectedMax;
    };
    for (const Case& c : {Case{0, 2, 25}, Case{100, 1000, 1000}, Case{98, 975, 998}, Case{50, 450, 570}}) {
        SCOPED_TRACE(c.setting);
        PluginManager& plugins = BootAds();
        plugins.adsManager->remoteData.middle = c.setting;
        Engine::Random::Seed(7);
        int shown = 0;
        for (int i = 0; i < 1000; ++i) {
            Ads().SetUnitConfig("i1", Instant());  // ready again after one frame
            Ads().Load("i1");
            Step(1);
            plugins.RequestInterstitial(AdsPosition::GameMiddle);
            if (Ads().Showing()) {
                ++shown;
                Ads().Close();
            }
        }
        EXPECT_GE(shown, c.expectedMin);
        EXPECT_LE(shown, c.expectedMax);
        EXPECT_EQ(Ads().Requests().at("interstitial/GameMiddle"), 1000) << "every request is counted";
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        Restart();
    }
}

TEST_F(PluginManagerTest, DontShowAdsStopsBannerAndInterstitialsButNotRewardedAds) {
    ASSERT_TRUE(Engine::Prefs::SetInt(PluginManager::ShowAdsKey, 0));
    PluginManager& plugins = BootAds();
    EXPECT_TRUE(plugins.AdsDisable());
    plugins.ShowBanner();
    plugins.RequestInterstitial(AdsPosition::GameEnd);
    EXPECT_FALSE(Ads().BannerShown());
    EXPECT_EQ(Ads().Showing(), nullptr);
    ASSERT_TRUE(plugins.IsRewardedAdsReady());
    plugins.ShowRewardAds([] {});
    ASSERT_NE(Ads().Showing(), nullptr);
    EXPECT_EQ(Ads().Showing()->kind, Engine::AdKind::Rewarded);
}

TEST_F(PluginManagerTest, SetDontShowAdsIsStoredAndHidesTheBanner) {
    PluginManager& plugins = BootAds();
    plugins.ShowBanner();
    EXPECT_TRUE(Ads().BannerShown());
    plugins.SetDontShowAds();
    EXPECT_FALSE(Ads().BannerShown());
    EXPECT_TRUE(Engine::Prefs::HasKey(PluginManager::ShowAdsKey));
}

TEST_F(PluginManagerTest, ASuccessfulFetchReplacesAndStoresTheRemoteValues) {
    PluginManager& plugins = BootAds();
    const RemoteData data = plugins.RemoteData();
    EXPECT_EQ(data.start, 40);
    EXPECT_EQ(data.middle, 0);
    EXPECT_EQ(data.end, 100);
    EXPECT_EQ(data.androidDollarUI, 1);
    EXPECT_EQ(data.cbi, 0) << "a key the fetch did not bring takes its default";
    EXPECT_EQ(Engine::Prefs::GetInt("remote_data_start", -1), 40);
    EXPECT_EQ(Engine::Prefs::GetInt("remote_data_middle", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("android_dollar_ui", -1), 1);
}

TEST_F(PluginManagerTest, AFailedFetchKeepsTheStoredValues) {
    ASSERT_TRUE(Engine::Prefs::SetInt("remote_data_middle", 30));
    ASSERT_TRUE(Engine::Prefs::SetInt("android_dollar_ui", 1));
    Engine::Settings::SetJson("sdk.remote.outcome", "\"failure\"");
    PluginManager& plugins = BootAds();
    ASSERT_EQ(Remote().Fetches(), 1);
    EXPECT_EQ(plugins.RemoteData().middle, 30);
    EXPECT_EQ(plugins.RemoteData().end, 100) << "never stored: the value before any fetch";
    EXPECT_EQ(plugins.RemoteData().androidDollarUI, 1);
    EXPECT_EQ(Engine::Prefs::GetInt("remote_data_middle", -1), 30);
    EXPECT_FALSE(Engine::Prefs::HasKey("remote_data_end"));
}

// The ads count follows the service's reward, not the caller's payment: an ad the caller does not
// pay for (too short for its button) still counts, one closed before its end does not.
TEST_F(PluginManagerTest, EveryRewardRunsTheCallbackOnceAndCountsOnce) {
    struct Case {
        const char* what;
        bool closeEarly;
        int paid, count;
    };
    for (const Case& c : {Case{"watched to the end", false, 1, 1}, Case{"closed early", true, 0, 0}}) {
        SCOPED_TRACE(c.what);
        PluginManager& plugins = BootAds();
        Player().SetAdsCount(0);
        int paid = 0;
        plugins.ShowRewardAds([&] { ++paid; });
        ASSERT_NE(Ads().Showing(), nullptr);
        Advance(c.closeEarly ? 5.0f : 16.0f);
        Ads().Close();
        Advance(0.5f);
        EXPECT_EQ(Ads().Showing(), nullptr);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(Player().AdsCount(), c.count);
        // A later ad never pays the callback of an earlier one.
        plugins.ShowRewardAds([] {});
        Advance(16.0f);
        Ads().Close();
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(Player().AdsCount(), c.count + 1);
        Restart();
    }
}

TEST_F(PluginManagerTest, UnitsReloadAfterShowsAndThreeSecondsAfterAFailedLoad) {
    PluginManager& plugins = BootAds();
    plugins.RequestInterstitial(AdsPosition::GameEnd);
    ASSERT_NE(Ads().Showing(), nullptr);
    Advance(2.5f);
    Ads().Close();
    Advance(0.2f);
    EXPECT_TRUE(Ads().IsReady("i1")) << "reloaded once hidden";

    Engine::AdUnitConfig failing;
    failing.failLoad = true;
    failing.loadSeconds = 0.1f;
    Ads().SetUnitConfig("r1", failing);
    Ads().SetUnitConfig("r2", failing);
    plugins.ShowRewardAds([] {});  // shows r1, then loads both
    Advance(16.0f);
    Ads().Close();
    Advance(0.2f);
    const int loads = Ads().Units().at("r1").loads;
    Ads().SetUnitConfig("r1", Instant());
    Advance(2.5f);
    EXPECT_EQ(Ads().Units().at("r1").loads, loads) << "no retry before 3 s";
    Advance(1.0f);
    EXPECT_TRUE(Ads().IsReady("r1")) << "retried after 3 s";
}

}  // namespace
