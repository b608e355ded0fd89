/*
 * Runs the animated views on simulated time: BounceInOutView through Popup, AnimateView through
 * TriggerLog, and the ViewTransition helpers directly. Views are opened and closed through the
 * context stack, Advance moves the tweens on, and the checks read scale, mask, triggers and object
 * lifetime between the steps. SetUp must register both local types before any template naming them
 * is opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/AudioManager.h"
#include "ui/AnimateView.h"
#include "ui/BounceInOutView.h"
#include "ui/ViewFixture.h"
#include "ui/ViewTransition.h"

using namespace TorviGame;
using namespace views_test;

namespace {

// A popup following the convention: destroyed once its exit animation is over.
class Popup : public BounceInOutView {
public:
    static void Reflect(Engine::Reflector& r) { BounceInOutView::Reflect(r); }
    void OnExit(BaseContext* context) override {
        // Destruction is handed over as the completion callback, so the object outlives the Pop
        // until the shrinking is done.
        BounceInOutView::OnExit(context, [this] { DestroySelf(); });
    }
};

class TriggerLog : public Animator {
public:
    std::vector<std::string> triggers;
    // Keeps the names in call order, so a test can compare the whole sequence.
    void SetTrigger(const std::string& name) override { triggers.push_back(name); }
};

class ViewAnimationTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        runtime->Types().Add<Popup>("Popup");
        runtime->Types().Add<TriggerLog>("TriggerLog");
        // Without clips every tone asked for is reported by name, which shows what was played.
        Engine::SceneObject::Create("audio")->AddComponent<AudioManager>();
        WriteData("View/Popup.json", R"({ "name": "Popup", "rect": {},
          "components": [ { "type": "Popup", "bounceRootTransform": "@bg" } ],
          "children": [ { "name": "mask", "rect": {} }, { "name": "bg", "rect": {} } ] })");
        WriteData("View/Animated.json", R"({ "name": "Animated", "rect": {},
          "components": [ { "type": "AnimateView", "_animator": "@" }, { "type": "TriggerLog" } ],
          "children": [ { "name": "mask", "rect": {} } ] })");
    }
    // Needs a view on the stack, since the PeekOrNull result is dereferenced unchecked.
    Engine::SceneObject* Top() {
        return UIManager::Instance()->GetSingleUI(Stack().PeekOrNull()->ViewType());
    }
};

}  // namespace

TEST_F(ViewAnimationTest, APopupBouncesInAndShrinksAwayBeforeItIsDestroyed) {
    Stack().Push(Context("Popup"));
    // The Ref tests false once the object is destroyed, which is how the end of the exit is
    // observed.
    Engine::Ref<Engine::SceneObject> popup = Top();
    Engine::Transform* body = popup->GetTransform()->Find("bg");
    Engine::SceneObject* mask = popup->GetComponent<Popup>()->Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(body->LocalScale(), glm::vec3(0));
    Advance(0.15f);
    EXPECT_GT(body->LocalScale().x, 0.5f) << "back-out grows fast";
    // 0.35 s have now passed, and the scale is expected to be exactly 1.
    Advance(0.2f);
    EXPECT_EQ(body->LocalScale(), glm::vec3(1));

    Stack().Pop();
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(Stack().HaveActiveWindow()) << "the stack changes at once";
    // At 0.25 s the popup still exists; at 0.35 s it is gone.
    Advance(0.25f);
    EXPECT_TRUE(popup) << "still shrinking";
    EXPECT_LT(body->LocalScale().x, 0.7f);
    Advance(0.1f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(Engine::Log::Count("音效不存在: ui_in"), 2) << "the tone on enter and on exit";
}

TEST_F(ViewAnimationTest, ReopeningDuringTheExitAnimationKeepsThePopup) {
    Stack().Push(Context("Popup"));
    Advance(0.4f);
    Engine::Ref<Engine::SceneObject> popup = Top();
    Stack().Pop();
    Advance(0.1f);
    Stack().Push(Context("Popup"));
    EXPECT_EQ(Top(), popup.Get()) << "the object is still there, so it is reused";
    // Longer than the 0.35 s in which an undisturbed exit ends in destruction, so a surviving exit
    // callback would show up here.
    Advance(0.5f);
    EXPECT_TRUE(popup) << "the cancelled exit does not destroy the reopened popup";
    EXPECT_EQ(popup->GetTransform()->Find("bg")->LocalScale(), glm::vec3(1));
}

TEST_F(ViewAnimationTest, APopupWithoutABodyClosesAtOnce) {
    // Neither bounceRootTransform nor children are given, so there is no body to animate; the exit
    // still has to reach DestroySelf, and one Step is enough.
    WriteData("View/Flat.json", R"({ "name": "Flat", "rect": {}, "components": [ { "type": "Popup" } ] })");
    Stack().Push(Context("Flat"));
    Engine::Ref<Engine::SceneObject> popup = Top();
    Stack().Pop();
    EXPECT_GE(Engine::Log::Count("Flat has no bounceRootTransform"), 1);
    Step();
    EXPECT_FALSE(popup);
}

TEST_F(ViewAnimationTest, AnAnimatedViewOnlyFiresItsTriggers) {
    int closed = 0;
    Stack().Push(Context("Animated", [&] { ++closed; }));
    Engine::SceneObject* view = Top();
    // Opening Popup pauses Animated and popping it resumes it; the second Pop then exits Animated
    // itself.
    Stack().Push(Context("Popup"));
    Stack().Pop();
    Stack().Pop();
    // The raw pointer is read after the exit, which works because AnimateView leaves its object
    // alive.
    EXPECT_EQ(view->GetComponent<TriggerLog>()->triggers,
              (std::vector<std::string>{"OnEnter", "OnPause", "OnResume", "OnExit"}));
    EXPECT_EQ(closed, 0) << "no close action";
    EXPECT_FALSE(view->GetComponent<AnimateView>()->alreadyInit);
    EXPECT_EQ(view->GetComponent<AnimateView>()->Mask(), nullptr);
}

TEST_F(ViewAnimationTest, PopInAndPopOutScaleTheViewThenCallBack) {
    Engine::SceneObject* view = Engine::SceneObject::Create("view");
    Engine::Transform* t = view->GetTransform();
    int done = 0;
    ViewTransition::PopIn(
        t, 0.2f, 0.5f, [&] { ++done; }, 1.2f);
    // The start scale applies at once, before any time has passed.
    EXPECT_EQ(t->LocalScale(), glm::vec3(0.5f));
    Advance(0.1f);
    EXPECT_EQ(done, 0);
    // 0.25 s in total, past the 0.2 s duration, so the callback has run exactly once.
    Advance(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->LocalScale(), glm::vec3(1.2f));

    // Shrinks from the current 1.2 to 0; the shared counter goes from 1 to 2 when it ends.
    ViewTransition::PopOut(t, 0.2f, 0.0f, [&] { ++done; });
    Advance(0.05f);
    EXPECT_GT(t->LocalScale().x, 1.2f) << "back-in pulls back first";
    Advance(0.2f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->LocalScale(), glm::vec3(0));
}
