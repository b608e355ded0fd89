// The rewarded-ad button: refusing or waiting when no ad is ready, one wait however often it is
// pressed, and the finish callback only after a completed ad.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "plugins/ButtonAds.h"
#include "plugins/PluginFixture.h"

namespace {

class ButtonAdsTest : public PluginFixture {
protected:
    // The Button and the notice child exist before ButtonAds is added, so the component can find
    // both. The object's name matters too: it becomes the placement under which the ad request is
    // counted, "rewarded/Btn_ads".
    ButtonAds* MakeButton(bool waitLoading) {
        Engine::SceneObject* object =
            Engine::SceneObject::Create("Btn_ads", nullptr, Engine::TransformKind::Rect);
        object->AddComponent<Engine::Button>();
        Engine::SceneObject* notice =
            Engine::SceneObject::Create("notice", object->GetTransform(), Engine::TransformKind::Rect);
        notice->AddComponent<Engine::Text>();
        ButtonAds* ads = object->AddComponent<ButtonAds>();
        ads->waitLoading = waitLoading;
        ads->Init([this] { ++finished; });
        return ads;
    }
    // Invokes the click event directly, so no pointer input or hit test is involved.
    void Press(ButtonAds* ads) { ads->button->onClick.Invoke(); }
    Engine::SceneObject* Notice(ButtonAds* ads) {
        return ads->GetTransform()->Find("notice")->GetSceneObject();
    }
    std::string NoticeText(ButtonAds* ads) { return Notice(ads)->GetComponent<Engine::Text>()->GetText(); }
    // The value is JSON, so the string carries its own quotes. Call this before BootAds, which
    // starts the first loads; later changes go through SetFill.
    void NoFill() { Engine::Settings::SetJson("sdk.ads.fill", "\"never\""); }
    int finished = 0;
};

TEST_F(ButtonAdsTest, WithoutAReadyAdItSaysTryLaterForASecond) {
    NoFill();
    BootAds();
    ButtonAds* ads = MakeButton(false);
    EXPECT_FALSE(Notice(ads)->ActiveSelf());
    Press(ads);
    EXPECT_TRUE(Notice(ads)->ActiveSelf());
    EXPECT_EQ(NoticeText(ads), "TRY LATER!");
    // The notice stays for one second, so 1.1 s is just past its end. Without waitLoading no wait
    // is left behind.
    Advance(1.1f);
    EXPECT_FALSE(Notice(ads)->ActiveSelf());
    EXPECT_FALSE(ads->Waiting());
}

TEST_F(ButtonAdsTest, ItWaitsOnceCountingSecondsAndShowsTheAdWhenItIsReady) {
    NoFill();
    BootAds();
    ButtonAds* ads = MakeButton(true);
    Press(ads);
    Press(ads);
    EXPECT_TRUE(ads->Waiting());
    EXPECT_EQ(NoticeText(ads), "ads loading 0");
    // The extra 0.05 s puts the check just after the second count, away from the moment at which
    // the number changes.
    Advance(2.05f);
    EXPECT_EQ(NoticeText(ads), "ads loading 2");
    Press(ads);
    EXPECT_EQ(NoticeText(ads), "ads loading 2") << "a press while waiting starts nothing";

    // The first loads failed about 0.1 s after boot and are retried 3 s later, at about 3.1 s. The
    // clock stands near 2.55 s here, so the next 3 s include the retry, its 0.1 s load and the
    // waiting button's next look.
    Ads().SetFill(Engine::AdFill::Always, 1);
    Advance(3.0f);  // the retry after the failed load fills now
    ASSERT_NE(Ads().Showing(), nullptr);
    EXPECT_FALSE(ads->Waiting());
    EXPECT_FALSE(Notice(ads)->ActiveSelf());
    EXPECT_EQ(Ads().Requests().at("rewarded/Btn_ads"), 1) << "one wait shows one ad";
}

TEST_F(ButtonAdsTest, SwitchingTheButtonOffEndsTheWait) {
    NoFill();
    BootAds();
    ButtonAds* ads = MakeButton(true);
    Press(ads);
    // By now the counter has passed its first second, so finding it at 0 below shows that
    // switching off resets it.
    Advance(1.05f);
    ads->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(ads->Waiting());
    EXPECT_EQ(ads->adsLoadingTime, 0);
    EXPECT_FALSE(Notice(ads)->ActiveSelf());
}

// The count follows every ad the service paid for, also one too short for the button to pay.
TEST_F(ButtonAdsTest, TheCallbackRunsOnlyAfterACompletedAdAndEveryPaidAdCounts) {
    struct Case {
        const char* what;
        float rewardedSeconds;  // when the service pays
        int finished, count;
    };
    // The button pays only for an ad that ran at least 14 s. With the reward at 15 s both the
    // callback and the count go up; at 10 s the service has paid, so the count goes up, but the
    // callback stays silent.
    for (const Case& c : {Case{"a full ad", 15, 1, 1}, Case{"paid before 14 s", 10, 0, 1}}) {
        SCOPED_TRACE(c.what);
        NewRuntime();
        // The counter belongs to the fixture and not to the runtime, so NewRuntime does not clear
        // it between cases.
        finished = 0;
        Player().SetAdsCount(0);
        Engine::Settings::SetJson("sdk.ads.rewardedSeconds", std::to_string(c.rewardedSeconds));
        BootAds();
        ButtonAds* ads = MakeButton(true);
        Press(ads);
        ASSERT_NE(Ads().Showing(), nullptr);
        Engine::Time::SetTimeScale(0);  // a paused game does not stop the ad's clock
        // Stops 0.1 s after the reward, so the second ad is closed at about 10.1 s, still short of
        // the button's limit.
        Advance(c.rewardedSeconds + 0.1f);
        Engine::Time::SetTimeScale(1);
        Ads().Close();
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(Player().AdsCount(), c.count);
    }
}

TEST_F(ButtonAdsTest, ACallbackOfAButtonThatIsGoneIsNotPaid) {
    BootAds();
    ButtonAds* ads = MakeButton(true);
    Press(ads);
    ASSERT_NE(Ads().Showing(), nullptr);
    // The button goes away while its ad is still on screen, so the reward arrives for an object
    // that no longer exists. The 16 s pass the reward at 15 s: the profile's count rises, but the
    // button's callback must not run.
    Engine::SceneObject::Destroy(ads->GetSceneObject());
    Advance(16.0f);
    Ads().Close();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Player().AdsCount(), 1) << "the ad was still watched";
}

}  // namespace
