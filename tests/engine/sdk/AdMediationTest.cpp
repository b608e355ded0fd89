// The ad stand-in as the game sees it: readiness only after a load, fill modes and failures, the
// shown ad's events in order with the app paused meanwhile, and views that swallow taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Writes the app's pause changes into the same list as the ad events, which lets a test check how
// the two interleave.
class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    // Not owned, and dereferenced without a check, so it must be set before the first pause. The
    // fixture sets it as soon as it adds the component.
    std::vector<std::string>* log = nullptr;
};

class AdMediationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The waits in the tests are chosen around these times: 0.6 s is just past a load, 1.1 s
        // just past the skip delay, and a rewarded ad has run out after 4 s.
        ASSERT_TRUE(Settings::LoadText(
            R"({"sdk":{"ads":{"loadSeconds":0.5,"interstitialSeconds":2,"rewardedSeconds":4,"skipSeconds":1}}})"));
        SceneObject* host = SceneObject::Create("host");
        ads = host->AddComponent<AdMediation>();
        host->AddComponent<PauseProbe>()->log = &events;
        // Each event becomes its type name and its unit, such as "loaded i", so whole sequences
        // compare as plain string lists.
        ads->onEvent = [this](const AdEvent& e) {
            events.push_back(std::string(AdEventName(e.type)) + " " + e.unit);
        };
        ads->DeclareUnit("r", AdKind::Rewarded);
        ads->DeclareUnit("i", AdKind::Interstitial);
    }
    AdMediation* ads = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdMediationTest, AUnitIsReadyOnlyAfterACompletedLoadAndShowingConsumesIt) {
    ads->Load("i");
    // 0.3 s is short of the 0.5 s load, and the second step brings the total to 0.6 s.
    Advance(0.3f);
    EXPECT_FALSE(ads->IsReady("i"));
    Advance(0.3f);
    EXPECT_TRUE(ads->IsReady("i"));
    ads->Show("i");
    EXPECT_FALSE(ads->IsReady("i"));
    // Closing first takes the ad off the screen, so the second Show fails because the unit is
    // spent and not because another ad is still up.
    ads->Close();
    ads->Show("i");
    EXPECT_EQ(events.back(), "displayFailed i") << "a consumed unit does not show again";
}

TEST_F(AdMediationTest, FillModesAndFailuresDecideTheLoad) {
    struct Case {
        AdFill fill;
        float chance;
        bool failLoad;
        bool ready;
    };
    // Chances of 0 and 1 make the Probability mode predictable. The last case shows that failLoad
    // wins even over a fill mode of Always.
    for (const Case& c : {Case{AdFill::Always, 1, false, true}, Case{AdFill::Never, 1, false, false},
                          Case{AdFill::Probability, 0, false, false},
                          Case{AdFill::Probability, 1, false, true}, Case{AdFill::Always, 1, true, false}}) {
        AdUnitConfig config;
        config.loadSeconds = 0;
        config.fill = c.fill;
        config.fillChance = c.chance;
        config.failLoad = c.failLoad;
        ads->SetUnitConfig("i", config);
        events.clear();
        ads->Load("i");
        Step(2);
        EXPECT_EQ(ads->IsReady("i"), c.ready) << AdFillName(c.fill) << " " << c.chance << " " << c.failLoad;
        EXPECT_EQ(events, std::vector<std::string>{c.ready ? "loaded i" : "loadFailed i"});
        // Uses up the loaded ad, so that readiness cannot carry over into the next case.
        if (c.ready) ads->Show("i"), ads->Close();
    }
}

TEST_F(AdMediationTest, ARewardedAdRunsOutPaysOnceAndPausesTheAppMeanwhile) {
    ads->Load("r");
    Advance(0.6f);
    // Drops "loaded r", leaving only what the showing itself causes.
    events.clear();
    ads->Show("r");
    EXPECT_FALSE(ads->CloseButtonShown());
    Advance(1.1f);
    EXPECT_TRUE(ads->CloseButtonShown()) << "after the skip delay";
    // 1.1 s and 3.5 s make 4.6 s, past the 4 s length, so the reward is earned before Close is
    // called.
    Advance(3.5f);
    ads->Close();
    ads->Close();
    // The app pauses before the ad is reported as displayed and resumes before it is reported as
    // hidden. The second Close adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed r", "rewarded r", "resume", "hidden r"}));
}

TEST_F(AdMediationTest, ARewardedAdClosedEarlyPaysNothing) {
    ads->Load("r");
    Advance(0.6f);
    events.clear();
    ads->Show("r");
    // 2 s is past the 1 s skip delay but short of the 4 s length, so the ad can be closed without
    // having earned its reward.
    Advance(2.0f);
    ads->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed r", "resume", "hidden r"}));
}

TEST_F(AdMediationTest, ADisplayFailureShowsNothingAndPaysNothing) {
    AdUnitConfig config;
    config.loadSeconds = 0;
    config.failDisplay = true;
    ads->SetUnitConfig("r", config);
    ads->Load("r");
    Step(2);
    events.clear();
    ads->Show("r");
    EXPECT_EQ(ads->Showing(), nullptr);
    // No "pause" comes before the failure, so a display that fails never interrupts the app.
    EXPECT_EQ(events, std::vector<std::string>{"displayFailed r"});
}

TEST_F(AdMediationTest, TheShownAdAndTheBannerSwallowTaps) {
    UiSystem::Install(runtime->GetWorld());
    ads->CreateBanner("b", Color::Black());
    ads->ShowBanner("b");
    Step(1);
    TapResult onBanner = EventSystem::TapAt({10, 5});
    ASSERT_TRUE(onBanner.hit);
    EXPECT_EQ(onBanner.hit->Name(), "strip");
    ads->HideBanner("b");
    Step(1);
    EXPECT_FALSE(ads->BannerShown());

    ads->Load("i");
    Advance(0.6f);
    ads->Show("i");
    Step(1);
    TapResult onAd = EventSystem::TapAt({100, 100});
    ASSERT_TRUE(onAd.hit);
    EXPECT_EQ(onAd.hit->Name(), "blocker");
    // The blocker is hit but no handler receives the tap, which is how an ad stops taps from
    // reaching the game beneath it.
    EXPECT_FALSE(onAd.receiver);
    UiSystem::Uninstall(runtime->GetWorld());
}

}  // namespace
