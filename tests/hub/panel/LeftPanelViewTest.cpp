// The hub's side panel: its entries by the hub's cash-out and leaderboard state, page shortcuts
// (refused while a wheel rolls: the panel closes, the page stays), views opened over it closing it
// without waking the view below, the identity block before and after a login, the version line and
// the way back to the level scene.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/sdk/SocialLogin.h"
#include "hub/panel/GlimraLeftPanelView.h"
#include "hub/popups/HubPopupFixture.h"
#include "plugins/FacebookManager.h"
#include "screens/FlyCoinController.h"
#include "screens/SceneLoader.h"
#include "screens/ViewManager.h"

namespace hub_popups_test {
namespace {

// Opens the side panel on the hub's view stack, presses its entries by path and reads back the
// stack, the hub's fields and the counts kept by the stub views. Tests set the hub's state first,
// push the panel and run a frame before they look anything up. A press changes the stack at once,
// so the stack is often checked before the next frame runs. The enter and resume counts are kept
// per view name and tell whether a view below was really woken or only uncovered.
class LeftPanelViewTest : public HubPopupFixture {
protected:
    // The assertion ends only this helper when the panel is missing; the calling test carries on.
    void OpenPanel() {
        Stack().Push(std::make_shared<GlimraLeftPanelViewContext>(*hub));
        Step(1);
        ASSERT_TRUE(Shown("LeftPanelView"));
    }
    // A view below the panel (a page of the hub or another popup).
    void OpenPageBelow() {
        Stack().Push(std::make_shared<HubViewContext>(
            Engine::Resources::Load<Engine::Template>("Hub/Views/PageBelow")));
        Step(1);
    }
    // The full path of an entry, as Shown, Press and TextOf expect it: P("user/id") is
    // "LeftPanelView/left/user/id".
    std::string P(const std::string& child) { return "LeftPanelView/left/" + child; }
    Engine::SocialLogin& Sdk() { return *FindHostComponent<Engine::SocialLogin>(); }
};

TEST_F(LeftPanelViewTest, CashOutAndLeaderboardEntriesFollowTheHub) {
    struct Case {
        bool cashOut, leaderboard;
    };
    // All four pairs of flags, so neither entry can be tied to the other's flag by mistake.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cash-out " << c.cashOut << ", leaderboard " << c.leaderboard);
        hub->haveCashOut = c.cashOut;
        hub->leaderboardReady = c.leaderboard;
        OpenPanel();
        EXPECT_EQ(Shown(P("redeem")), c.cashOut);
        EXPECT_EQ(Shown(P("leaderboard")), c.leaderboard);
        for (const char* always : {"home", "scratch", "spin", "lotto", "raffle", "quit", "privacy", "term"})
            EXPECT_TRUE(Shown(P(always))) << always;
        Press(P("top/btn"));
        EXPECT_EQ(Stack().Count(), 0u);
        // A frame between two rounds, so that the closed panel is dealt with before the next one
        // opens under the same name.
        Step(1);
    }
}

TEST_F(LeftPanelViewTest, AShortcutClosesThePanelAndChangesPageUnlessAWheelRolls) {
    struct Case {
        bool rolling;
        int pageAfter;
    };
    for (const Case& c : {Case{false, kHubLottoPage}, Case{true, kHubHomeSpinPage}}) {
        SCOPED_TRACE(c.rolling ? "rolling" : "idle");
        // Each round starts again on the spin page. A refused shortcut then shows as an unchanged
        // page, while an accepted one moves to the lotto page.
        hub->page = kHubHomeSpinPage;
        hub->rolling = c.rolling;
        OpenPanel();
        Press(P("lotto"));
        EXPECT_EQ(hub->page, c.pageAfter);
        EXPECT_EQ(Stack().Count(), 0u) << "the panel closes either way";
        Step(1);
    }
}

TEST_F(LeftPanelViewTest, ANetworkErrorClosesThePanelWithoutWakingTheViewBelow) {
    OpenPageBelow();
    OpenPanel();
    int retries = 0;
    // The stack now has the page at the bottom, then the panel, then the popup. The panel has to
    // leave from the middle without the page taking this for its turn to resume.
    Stack().Push(std::make_shared<GlimraNetworkErrorViewContext>(*hub, [&retries] { ++retries; }));
    Step(1);
    EXPECT_FALSE(Shown("LeftPanelView"));
    EXPECT_FALSE(Shown("PageBelow")) << "the view below stays covered while the popup is up";
    EXPECT_EQ(StubView::resumes["PageBelow"], 0);
    EXPECT_TRUE(Shown("NetworkErrorView"));

    Press("NetworkErrorView/frame/retry");
    Step(1);
    EXPECT_EQ(retries, 1);
    // One press takes the stack down to the page alone, so the panel had already left it or goes
    // together with the popup.
    ASSERT_EQ(Stack().Count(), 1u) << "only the view below is left";
    EXPECT_EQ(StubView::resumes["PageBelow"], 1);
    EXPECT_TRUE(Shown("PageBelow"));
    EXPECT_EQ(View("LeftPanelView"), nullptr) << "the panel does not come back";
}

TEST_F(LeftPanelViewTest, CashOutOpensOverThePanelWhichThenCloses) {
    OpenPageBelow();
    OpenPanel();
    // The entry itself pushes the cash-out view. This is the same hand-over as with the network
    // error, but started from inside the panel that closes.
    Press(P("redeem"));
    EXPECT_EQ(StubView::enters["RedeemView"], 1);
    EXPECT_FALSE(Shown("LeftPanelView"));
    EXPECT_EQ(StubView::resumes["PageBelow"], 0);
    Stack().Pop();  // the cash-out view closes
    Step(1);
    EXPECT_EQ(Stack().Count(), 1u);
    // Exactly one resume, on the return from cash-out. A second one would mean that the closing
    // panel had woken the page too.
    EXPECT_EQ(StubView::resumes["PageBelow"], 1);
}

TEST_F(LeftPanelViewTest, TheIdentityBlockShowsTheDefaultUntilALoginSucceeds) {
    Player().SetUserId("u-77");
    OpenPanel();
    EXPECT_EQ(TextOf(P("user/name")), "glimra_player");
    EXPECT_EQ(TextOf(P("user/id")), "u-77");
    EXPECT_TRUE(Shown(P("user/login")));
    EXPECT_FALSE(Shown(P("user/avatar")));
    EXPECT_EQ(TextOf(P("version")), "version:" + Engine::App::Version());

    // The refusal comes first because a successful login hides the button that the next round
    // would have to press.
    for (bool allow : {false, true}) {
        Press(P("user/login"));
        Step(1);
        ASSERT_TRUE(Sdk().SheetOpen());
        Sdk().Answer(allow);
        Step(2);
        EXPECT_EQ(TextOf(P("user/name")), allow ? "Ann" : "glimra_player");
        EXPECT_EQ(Shown(P("user/login")), !allow);
        EXPECT_EQ(Shown(P("user/avatar")), allow);
        // The id is the player's own and stays the same through the login; only the name and the
        // avatar come from the account.
        EXPECT_EQ(TextOf(P("user/id")), "u-77");
    }
}

TEST_F(LeftPanelViewTest, QuitLeavesForTheLevelSceneAfterAShortDelay) {
    Engine::SceneObject* root =
        Engine::SceneObject::Create("ViewManager", nullptr, Engine::TransformKind::Rect);
    auto* views = root->AddComponent<ViewManager>();
    root->AddComponent<FlyCoinController>();
    // The root has to outlive the scene change, since the views pointer is read again after the
    // load has started.
    Engine::Scenes::DontDestroyOnLoad(root);
    // Both scenes are registered before the press, so the names are known when the delayed load
    // begins.
    Engine::Scenes::Register("Ingame", [](Engine::Scene& scene) { scene.CreateRoot("Level"); });
    Engine::Scenes::Register("Loading", [](Engine::Scene& scene) {
        scene.CreateRoot("SceneLoader")->AddComponent<SceneLoader>();
    });
    OpenPanel();
    Press(P("quit"));
    EXPECT_EQ(Stack().Count(), 0u);
    // Nothing loads in the frame of the press, although the panel is already off the stack. The
    // load must have started 0.4 s later.
    EXPECT_EQ(views->LoadsStarted(), 0);
    Advance(0.4f);
    EXPECT_EQ(views->LoadsStarted(), 1);
    EXPECT_EQ(views->TargetScene(), "Ingame");
}

}  // namespace
}  // namespace hub_popups_test
