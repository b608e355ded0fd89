/*
 * Drives the context stack through Push, Pop and Clear, and checks what the views are told, in
 * which order, and which view objects are left under the root. The views log their calls as text
 * such as "A#1:Enter", and Take hands over what was logged since the last Take, so a bare Take()
 * just drops the calls of the set-up steps. The number after # counts created view copies across
 * the view names, which is how a test tells a reused object from a fresh one. A closed view's
 * object may linger until the next frame, so tests call Step before they count the root's
 * children.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "ui/ViewFixture.h"

using namespace TorviGame;
using namespace views_test;

namespace {

class ContextManagerTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        WriteData("View/A.json", ViewJson("A"));
        WriteData("View/B.json", ViewJson("B"));
    }
    // Looks the object up by view type and not by context, so two contexts with equal types get
    // the same object.
    Engine::SceneObject* ViewObject(const std::shared_ptr<BaseContext>& context) {
        return UIManager::Instance()->GetSingleUI(context->ViewType());
    }
};

}  // namespace

TEST_F(ContextManagerTest, PushPausesTheViewBelowAndPopResumesIt) {
    auto a = Context("A");
    auto b = Context("B");
    Stack().Push(a);
    EXPECT_EQ(Take(), (Calls{"A#1:InitOnce", "A#1:Enter"}));
    Stack().Push(b);
    // A is paused before B is even created. B gets number 2 although it is the first B, because
    // the count runs across names.
    EXPECT_EQ(Take(), (Calls{"A#1:Pause", "B#2:InitOnce", "B#2:Enter"}));
    EXPECT_EQ(Stack().PeekOrNull(), b);
    EXPECT_FALSE(ViewObject(a)->ActiveSelf()) << "only the top view shows";

    Stack().Pop();
    // The top view exits before the one below resumes, and A hears no second InitOnce or Enter
    // because its object was kept.
    EXPECT_EQ(Take(), (Calls{"B#2:Exit", "A#1:Resume"}));
    EXPECT_EQ(Stack().PeekOrNull(), a);
    EXPECT_TRUE(ViewObject(a)->ActiveSelf());
    Stack().Pop();
    EXPECT_EQ(Take(), (Calls{"A#1:Exit"}));
    EXPECT_FALSE(Stack().HaveActiveWindow());
    EXPECT_EQ(Stack().PeekOrNull(), nullptr);

    Stack().Pop();
    EXPECT_TRUE(Take().empty()) << "popping an empty stack does nothing";
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(ContextManagerTest, ReopeningAClosedViewMakesAFreshCopyEvenInTheSameFrame) {
    for (bool stepBetween : {false, true}) {
        SCOPED_TRACE(stepBetween ? "a frame between" : "same frame");
        Stack().Push(Context("A"));
        // Held as a Ref because it turns false once the object is destroyed; a raw pointer could
        // not be tested for that below.
        Engine::Ref<Engine::SceneObject> first = ViewObject(Stack().PeekOrNull());
        Stack().Pop();
        if (stepBetween) Step();
        // Drops the first copy's calls, so the size of 2 checked below counts just InitOnce and
        // Enter of the second copy.
        Take();

        Stack().Push(Context("A"));
        Engine::SceneObject* second = ViewObject(Stack().PeekOrNull());
        EXPECT_NE(second, first.Get());
        ASSERT_EQ(Take().size(), 2u);
        EXPECT_TRUE(second->GetComponent<RecordingView>()->alreadyInit) << "InitOnce ran on the new copy";
        // In the same-frame pass this is the first frame since the Pop, so the closed copy gets
        // its chance to go here. The checks after it make sure the new copy did not go with it.
        Step();
        EXPECT_FALSE(first) << "the closed copy is gone";
        EXPECT_TRUE(Engine::Ref<Engine::SceneObject>(second)) << "the new copy stays";
        EXPECT_EQ(Root()->ChildCount(), 1);
        // Empties the stack and the root again, or the next pass would find more than one child.
        Stack().Pop();
        Step();
    }
}

TEST_F(ContextManagerTest, TwoContextsOfOneViewTypeShareItsObject) {
    auto first = Context("A");
    auto second = Context("A");
    Stack().Push(first);
    Stack().Push(second);
    // The second Push pauses and then enters the same object. InitOnce comes once per object, not
    // once per context.
    EXPECT_EQ(Take(), (Calls{"A#1:InitOnce", "A#1:Enter", "A#1:Pause", "A#1:Enter"}));
    EXPECT_EQ(ViewObject(first), ViewObject(second));
    EXPECT_EQ(Root()->ChildCount(), 1);
}

TEST_F(ContextManagerTest, MultiplePushCopiesOnTheStackNeverShareAView) {
    // Equal suffixes would make two open copies one view object; the stack draws again instead
    // (an empty suffix, the likeliest meeting, comes up once in six draws).
    for (const char* suffix : {"", "a!"}) {
        SCOPED_TRACE(suffix);
        UIType firstType("View/A", true);
        UIType secondType("View/A", true);
        // Forces the clash by overwriting both drawn suffixes after construction, so the two types
        // really are equal before they are pushed.
        firstType.randomString = secondType.randomString = suffix;
        EXPECT_EQ(firstType, secondType);
        auto first = std::make_shared<BaseContext>(firstType);
        auto second = std::make_shared<BaseContext>(secondType);
        Stack().Push(first);
        Stack().Push(second);
        // Asks the contexts and not firstType and secondType, since the new suffix is drawn during
        // Push and the local types still hold the old one.
        EXPECT_FALSE(first->ViewType() == second->ViewType());
        EXPECT_NE(ViewObject(first), ViewObject(second));
        Stack().Pop();
        Stack().Pop();
        Step();
    }
}

TEST_F(ContextManagerTest, MultiplePushDrawsShortSuffixesOfEveryCharacterGroup) {
    // A fixed seed makes the 300 draws the same on each run, so the check on the lengths cannot
    // fail by chance.
    Engine::Random::Seed(7);
    std::set<size_t> lengths;
    for (int i = 0; i < 300; ++i) {
        UIType type("View/A", true);
        lengths.insert(type.randomString.size());
        for (char ch : type.randomString) EXPECT_TRUE(ch >= '!' && ch <= '~') << int(ch);
        EXPECT_EQ(type.Name(), "A");
    }
    // Comparing whole sets checks both sides: no suffix is longer than 5, and each length from 0
    // to 5 does turn up.
    EXPECT_EQ(lengths, (std::set<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(UIType("View/A").randomString.empty());
}

TEST_F(ContextManagerTest, ClearLeavesViewsInPlaceAndTellsNoView) {
    Stack().Push(Context("A"));
    Stack().Push(Context("B"));
    Take();
    Stack().Clear();
    // Gives a pending destruction the frame it would need, so the two children counted below were
    // really left alone.
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Stack().HaveActiveWindow());
    EXPECT_EQ(Root()->ChildCount(), 2);
}

TEST_F(ContextManagerTest, CloseCallbackRunsWhenTheViewExits) {
    int closed = 0;
    Stack().Push(Context("A", [&] { ++closed; }));
    Stack().Push(Context("B"));
    Stack().Pop();
    // Popping B only resumes A, and that must not count as closing it.
    EXPECT_EQ(closed, 0);
    Stack().Pop();
    EXPECT_EQ(closed, 1);
}

TEST_F(ContextManagerTest, AMissingTemplateIsLoggedAndLeavesThePushedContext) {
    auto missing = Context("Nope");
    Stack().Push(missing);
    EXPECT_GE(Engine::Log::Count("View预设体为空，路径为: View/Nope"), 1);
    EXPECT_EQ(Stack().PeekOrNull(), missing);

    Engine::Log::Clear();
    Stack().Push(Context("A"));
    // Push has to pause the current top first. That top has no view object, so Push gives up
    // before B or A is told anything and the stack stays as it was.
    EXPECT_TRUE(Take().empty()) << "the view below cannot be paused, so nothing is pushed";
    EXPECT_EQ(Stack().PeekOrNull(), missing);
    EXPECT_GE(Engine::Log::Count("cannot pause the view below (path : View/Nope name : Nope)"), 1);
}

TEST_F(ContextManagerTest, PoppingAContextWhoseViewWasDestroyedDeliversExitToAFreshCopy) {
    auto a = Context("A");
    Stack().Push(a);
    // Removes the object without telling the stack, which still holds the context.
    Engine::SceneObject::Destroy(ViewObject(a));
    Step();
    Take();
    Stack().Pop();
    // Number 2 shows that Pop made a new copy to deliver the exit to, with no InitOnce or Enter
    // before it.
    EXPECT_EQ(Take(), (Calls{"A#2:Exit"})) << "the copy hears only OnExit";
    Step();
    EXPECT_EQ(Root()->ChildCount(), 0) << "and destroys itself";
}

TEST_F(ContextManagerTest, ViewsComeFromTemplateObjectsToo) {
    auto source = Engine::Template::Parse(ViewJson("HubPopup"), "hub/HubPopup");
    ASSERT_TRUE(source);
    auto context = std::make_shared<BaseContext>(UIType(source));
    EXPECT_EQ(context->ViewType().Name(), "HubPopup");
    EXPECT_EQ(context->ViewType().Path(), "");
    Stack().Push(context);
    EXPECT_EQ(Take(), (Calls{"HubPopup#1:InitOnce", "HubPopup#1:Enter"}));
    EXPECT_EQ(Root()->GetChild(0)->GetSceneObject()->Name(), "HubPopup");
    // Both templates are parsed from the same JSON, so the types differ by template object and not
    // by content.
    EXPECT_NE(UIType(source), UIType(Engine::Template::Parse(ViewJson("HubPopup"), "hub/Other")))
        << "another template object of the same name is another view";
}

TEST_F(ContextManagerTest, ViewsStackUpUnderTheRootInOpeningOrder) {
    // B goes first so that the order checked below cannot come from sorting by name.
    Stack().Push(Context("B"));
    Stack().Push(Context("A"));
    ASSERT_EQ(Root()->ChildCount(), 2);
    EXPECT_EQ(Root()->GetChild(0)->GetSceneObject()->Name(), "B");
    EXPECT_EQ(Root()->GetChild(1)->GetSceneObject()->Name(), "A") << "the newer view draws above";
}

TEST_F(ContextManagerTest, UIManagerInitStartsTheSceneWithNoViewsAndAnEmptyStack) {
    Stack().Push(Context("A"));
    Stack().Push(Context("B"));
    Take();
    UIManager::Instance()->Init();
    EXPECT_EQ(Root()->GetSceneObject()->GetComponent<Engine::Canvas>()->sortingLayer, "UI2");
    EXPECT_FALSE(Stack().HaveActiveWindow());
    EXPECT_TRUE(Take().empty()) << "no view is told";
    Stack().Push(Context("A"));
    // A#1 and B#2 were made before Init, so number 3 proves a new object. The single child after
    // the next frame shows that both old ones have left the root.
    EXPECT_EQ(Take(), (Calls{"A#3:InitOnce", "A#3:Enter"})) << "a fresh copy, not the old cached one";
    Step();
    EXPECT_EQ(Root()->ChildCount(), 1);
}

TEST_F(ContextManagerTest, ExitInTheLevelSceneSwitchesItsScreenManagerBackOn) {
    for (const char* sceneName : {"Ingame", "GameScene"}) {
        SCOPED_TRACE(sceneName);
        Engine::Scenes::Register(
            sceneName, [](Engine::Scene& scene) { scene.CreateRoot("UIRoot", Engine::TransformKind::Rect); });
        Engine::Scenes::Load(sceneName);
        Step();
        // Runs after the load and a frame, so it meets the new scene with its own UIRoot.
        UIManager::Instance()->Init();
        Engine::SceneObject* screens = Engine::SceneObject::Create("ViewManager");
        Engine::Scenes::DontDestroyOnLoad(screens);
        BaseView::SetIngameScreenManager(screens);
        Stack().Push(Context("A"));
        // Switched off after the Push, so if it is on again below, only the Pop can have done it.
        // That is expected for "Ingame" and not for "GameScene".
        screens->SetActive(false);
        Stack().Pop();
        EXPECT_EQ(screens->ActiveSelf(), std::string(sceneName) == "Ingame");
        // The pointer is static and outlives the test, so it is reset before another test can see
        // this object through it.
        BaseView::SetIngameScreenManager(nullptr);
    }
}
