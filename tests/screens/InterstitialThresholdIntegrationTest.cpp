// The remote threshold of the interstitial a coin popup closed without its ad asks for: at 0 none is
// shown, at 100 one always is, with the request counted either way.
#include "engine/io/Files.h"
#include "screens/ScreensFixture.h"

using namespace screens_test;

namespace {
class InterstitialThresholdIntegrationTest : public ScreensFixture {
protected:
    // Writes the threshold under sdk.remote.values.android_middle in an overlay file and passes it
    // with --config. ScreensFixture::Start takes no config, so the process is launched here and
    // then brought to a playing level the same way.
    void StartWithMiddleThreshold(int threshold) {
        const std::string config = dir.File("overlay.json");
        const Json overlay = {{"sdk", {{"remote", {{"values", {{"android_middle", threshold}}}}}}}};
        ASSERT_TRUE(Engine::Files::WriteAtomically(config, overlay.dump()));
        torvi = std::make_unique<ProgramProcess>(std::vector<std::string>{
            "--headless", "--drive", "--seed", "7", "--data-dir", dir.File("data"), "--content-dir",
            ContentWithStages(dir, {kEasyStage}), "--config", config});
        WaitForPlaying();
    }
};
}  // namespace

TEST_F(InterstitialThresholdIntegrationTest, ThresholdDecidesWhetherTheClosedPopupShowsAnInterstitial) {
    const struct {
        int threshold;
        bool shown;
    } cases[] = {{0, false}, {100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        StartWithMiddleThreshold(c.threshold);
        Send({{"op", "ads"}, {"fill", "always"}});
        HoldUntil("complete");
        ASSERT_TRUE(WaitForPopup("GetCoinsView"));
        // Waits up to three seconds for a loaded interstitial, so that a missing ad cannot pass
        // for the effect of threshold 0.
        for (int i = 0; i < 30 && Ads()["units"]["interstitial-1"]["ready"] != true; ++i) Seconds(0.1);
        ASSERT_EQ(Ads()["units"]["interstitial-1"]["ready"], true) << "an interstitial is loaded to show";
        ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_claim")["ok"], true);
        Seconds(0.2);
        EXPECT_EQ(Requests("interstitial/GameMiddle"), 1);
        Json showing = Ads()["showing"];
        // At 100 the loop ends once an ad shows; at 0 it runs its full three seconds, so a late ad
        // would still be caught.
        for (int i = 0; i < 30 && showing.is_null(); ++i) {
            Seconds(0.1);
            showing = Ads()["showing"];
        }
        EXPECT_EQ(!showing.is_null(), c.shown) << showing.dump();
        if (c.shown) {
            EXPECT_EQ(showing["kind"], "interstitial");
        }
        // Ends this process before the next row starts one on the same data directory; plain
        // reassignment would construct the new process first.
        torvi.reset();
    }
}
