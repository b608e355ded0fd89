// The screens' parts in a bare engine: scene loads through "Loading" (one per burst of requests, a
// missing target falls back to the level with a message), fly-in bursts that keep their own icons, a
// counter that stops listening when it goes, rect moves that stay put at their end, and the texts of
// money.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiTypes.h"
#include "framework/TorviEventManager.h"
#include "screens/CoinDisPlay.h"
#include "screens/FlyCoinController.h"
#include "screens/MoneyNoticeView.h"
#include "screens/MoneyText.h"
#include "screens/RegisterScreenComponents.h"
#include "screens/SceneLoader.h"
#include "screens/ViewManager.h"
#include "support/EngineFixture.h"
#include "ui/RegisterUiComponents.h"

using namespace Engine;
using TorviGame::TorviEventType;

namespace {

class ScreensTest : public EngineFixture {
protected:
    // The base SetUp runs first because the lines after it use the runtime it makes ready. The
    // three registrations follow before a test creates objects, so a test can add components
    // straight away.
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Install(runtime->GetWorld());
        RegisterEngineUiComponents(runtime->Types());
        RegisterUiComponents(runtime->Types());
        RegisterScreenComponents(runtime->Types());
    }
    // A bare UI root kept across loads (no views), and the two scenes of a level change.
    ViewManager* MakeViewManager() {
        SceneObject* root = SceneObject::Create("ViewManager", nullptr, TransformKind::Rect);
        auto* views = root->AddComponent<ViewManager>();
        root->AddComponent<FlyCoinController>();
        // The tests go on reading the returned pointer after two scene changes, so the root has to
        // outlive the scene it was made in.
        Scenes::DontDestroyOnLoad(root);
        // "Ingame" serves two tests: as the requested target, and as the level that a load of an
        // unknown name ends in.
        Scenes::Register("Ingame", [](Scene& scene) { scene.CreateRoot("Level"); });
        Scenes::Register("Loading",
                         [](Scene& scene) { scene.CreateRoot("SceneLoader")->AddComponent<SceneLoader>(); });
        return views;
    }
};

TEST_F(ScreensTest, PressesWithinTheDelayLoadOnceThroughTheLoadingScene) {
    ViewManager* views = MakeViewManager();
    // No time passes between the three calls, so all of them fall within the 0.3 s delay of the
    // first. At 0.4 s that delay is over and the count must be 1, not 3.
    for (int press = 0; press < 3; ++press) views->LoadScene("Ingame", 0.3f);
    Advance(0.4f);
    EXPECT_EQ(Scenes::ActiveName(), "Loading");
    EXPECT_EQ(views->LoadsStarted(), 1);
    // Another 2.5 s lets the loading scene hand over to the target. The count is read again
    // because a request that was merely postponed would show up by now.
    Advance(2.5f);
    EXPECT_EQ(Scenes::ActiveName(), "Ingame");
    EXPECT_EQ(views->LoadsStarted(), 1);
}

TEST_F(ScreensTest, AMissingTargetFallsBackToTheLevelWithAMessage) {
    ViewManager* views = MakeViewManager();
    // This name is not registered by MakeViewManager. The message and the log must both carry it,
    // so that the failed load can be traced.
    views->LoadScene("NoSuchScene", 0.0f);
    Advance(3.0f);
    EXPECT_EQ(Scenes::ActiveName(), "Ingame") << "never left on the loading screen";
    ASSERT_FALSE(Toast::History().empty());
    EXPECT_NE(Toast::History().back().find("NoSuchScene"), std::string::npos);
    EXPECT_GE(Log::Count("NoSuchScene"), 1);
}

TEST_F(ScreensTest, EachBurstReturnsOnlyItsOwnIcons) {
    WriteData("Prefab/icon.json", R"({ "name": "icon", "rect": { "size": [10, 10] } })");
    MakeViewManager();
    auto* fly = FlyCoinController::Instance();
    ASSERT_NE(fly, nullptr);
    SceneObject* target = SceneObject::Create("target", nullptr, TransformKind::Rect);
    // Burst one (4 icons) starts at 0 s and burst two (3 icons) at 0.5 s, which gives 4 + 3 = 7 in
    // flight. At 1.4 s the bursts are 1.4 s and 0.9 s old, and at 2.0 s the second is 1.5 s old
    // and has landed too.
    fly->FlyCoin("Prefab/icon", {0, 0, 0}, target->GetTransform(), 4, 50, 0.3f, 1.0f);
    Advance(0.5f);
    fly->FlyCoin("Prefab/icon", {0, 0, 0}, target->GetTransform(), 3, 50, 0.3f, 1.0f);
    EXPECT_EQ(fly->InFlight(), 7);
    Advance(0.9f);  // the first burst has landed, the second is still in the air
    EXPECT_EQ(fly->Bursts(), 1);
    // If the landing of the first burst took back whatever icons were in the air, this would be 0
    // instead of 3.
    EXPECT_EQ(fly->InFlight(), 3);
    Advance(0.6f);
    EXPECT_EQ(fly->InFlight(), 0);
}

TEST_F(ScreensTest, ACoinCounterStopsListeningWhenDestroyed) {
    auto* bus = TorviGame::TorviEventManager::Instance();
    // The count is compared with a baseline, so listeners that are already on the shared bus do
    // not disturb the test.
    const int before = bus->ListenerCount(TorviEventType::CoinChanged);
    SceneObject* counter = SceneObject::Create("coins", nullptr, TransformKind::Rect);
    counter->AddComponent<Text>();
    counter->AddComponent<CoinDisPlay>();
    EXPECT_EQ(bus->ListenerCount(TorviEventType::CoinChanged), before + 1);
    SceneObject::Destroy(counter);
    // The listener count is read after a frame has run, not straight after Destroy.
    Step();
    EXPECT_EQ(bus->ListenerCount(TorviEventType::CoinChanged), before);
}

TEST_F(ScreensTest, AMoveTowardsWhereTheRectStandsDoesNotJumpBack) {
    auto* rect = SceneObject::Create("bar", nullptr, TransformKind::Rect)->GetRectTransform();
    rect->SetAnchoredPosition({100.3f, 0});
    // The rect stands 0.3 from the target 100, which counts as being there, so it keeps 100.3 and
    // is not set back to the start at 0. The next move aims at 300, 199.7 away, and therefore does
    // begin at 0 at once.
    ViewManager::MoveRect(rect, {0, 0}, {100, 0}, 0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100.3f);
    ViewManager::MoveRect(rect, {0, 0}, {300, 0}, 0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0.0f) << "a real move starts at its start";
    // 0.6 s is longer than the 0.5 s move, so the rect must have arrived and stayed.
    Advance(0.6f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 300.0f, 0.01f);
}

TEST(MoneyTextTest, DollarsAndGiftCardLines) {
    struct Case {
        float dollars;
        const char* text;
    };
    // The text drops trailing zeros and the point of a whole amount. Values such as 0.2f have no
    // exact binary form, and the digits of that error must not appear.
    for (const Case& c : {Case{0.2f, "0.2"}, Case{12.35f, "12.35"}, Case{3.0f, "3"}, Case{0.0f, "0"}})
        EXPECT_EQ(DollarText(c.dollars), c.text);
    // The second argument is the number of points for one dollar: 20000 / 20000 = 1, 100000 /
    // 20000 = 5 and 200000 / 20000 = 10.
    EXPECT_EQ(MoneyNoticeView::CardLine(20000, 20000), "X20000  1$ AMAZON CARD");
    EXPECT_EQ(MoneyNoticeView::CardLine(100000, 20000), "X100000  5$ AMAZON CARD");
    EXPECT_EQ(MoneyNoticeView::CardLine(200000, 20000), "X200000  10$ AMAZON CARD");
}

}  // namespace
