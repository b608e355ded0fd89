/*
 * Plays tweens in fixed frames of 1/60 s and checks the values, states and callbacks they leave
 * behind. The fixture installs the tween system into the test's world first, since the static
 * Tweens calls work on that world. A test then starts tweens on fresh objects, plays a given time
 * and compares the target with a value worked out from the ease. Swatch provides a colour and a
 * fill to animate, and Host is a component from which routines can be started. Later tests cover
 * how tweens end: by completion, by a kill, with their target, or through misuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// A colour- and fill-bearing component, as UI images implement them.
class Swatch : public Component, public ColorTweenable, public FillTweenable {
public:
    // The colour channels are not all equal, so a fade that touched more than alpha would show up.
    glm::vec4 color{1.0f, 0.5f, 0.25f, 1.0f};
    float fill = 1.0f;
    glm::vec4 TweenColor() const override { return color; }
    void SetTweenColor(const glm::vec4& c) override { color = c; }
    float TweenFillAmount() const override { return fill; }
    void SetTweenFillAmount(float f) override { fill = f; }
};

// Adds nothing of its own; it exists so that a test has a component on which to call StartRoutine.
class Host : public Component {};

class TweenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes after the base SetUp because it needs the runtime's world.
        Tweens::Install(runtime->GetWorld());
    }
    static Transform* NewObject(const std::string& name = "object") {
        return SceneObject::Create(name)->GetTransform();
    }
    // Frames of 1/60 s.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    void Play(float seconds) { Step(Frames(seconds)); }
};

// The angle about z of a rotation, in degrees within (-180, 180].
float AngleZ(const glm::quat& q) {
    // Turns the x axis and reads its direction, which gives the angle only for rotations about z.
    // Full turns vanish: 720 degrees reads as 0, so the tests also sample on the way.
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}
}  // namespace

TEST_F(TweenTest, MoveFollowsTheDefaultEaseAndCompletesOnceAtItsEnd) {
    Transform* t = NewObject();
    int completed = 0, killed = 0;
    auto tween =
        Tweens::LocalMove(t, {10, 0, 0}, 1.0f)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    EXPECT_EQ(tween->GetEase(), Ease::OutQuad);
    Play(0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 7.5f, 1e-3f);  // OutQuad is at 0.75 half way
    EXPECT_TRUE(tween->IsPlaying());
    Play(0.5f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 10.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsDone());
    // Plays a second beyond the end to show that neither callback fires again and that the tween
    // has left the active list.
    Play(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Affects tweens created from here on. From 10 to 0, a linear ease is at 5 half way, where
    // OutQuad would be at 2.5.
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::LocalMove(t, {0, 0, 0}, 1.0f);
    Play(0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at1_25, atEnd;
    };
    // At 1.25 s the second round is a quarter done. Restart is at 2.5 again, Yoyo has come back
    // from 10 to 7.5, and Incremental has gone on from 10 to 12.5. After two rounds they rest at
    // 10, at the start value 0, and at 20.
    for (Case c : {Case{LoopType::Restart, 2.5f, 10.0f}, Case{LoopType::Yoyo, 7.5f, 0.0f},
                   Case{LoopType::Incremental, 12.5f, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform* t = NewObject();
        auto tween = Tweens::LocalMoveX(t, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(2, c.type);
        Play(1.25f);
        EXPECT_NEAR(t->LocalPosition().x, c.at1_25, 1e-3f);
        EXPECT_FALSE(tween->IsDone());
        Play(0.75f);
        EXPECT_NEAR(t->LocalPosition().x, c.atEnd, 1e-4f);
        EXPECT_TRUE(tween->IsComplete());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilAskedTo) {
    Transform* t = NewObject();
    bool completed = false;
    auto pulse =
        Tweens::Scale(t, 1.0f, 0.6f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { completed = true; });
    // Set after the tween is created but before its first frame. The tween takes 0.8 as its start,
    // so the start value is read when it begins to play.
    t->SetLocalScale(glm::vec3(0.8f));
    // 10.3 s is 17 full rounds of 0.6 s plus 0.1 s. The eighteenth round runs backwards from 1.0,
    // so completing it lands on 0.8 and not on the target scale.
    Play(10.3f);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_GT(t->LocalScale().x, 0.8f);
    EXPECT_LT(t->LocalScale().x, 1.0f);
    pulse->Complete();  // ends at the end of the current round, which plays backwards
    EXPECT_TRUE(completed);
    EXPECT_NEAR(t->LocalScale().x, 0.8f, 1e-5f);
}

TEST_F(TweenTest, RelativeTweensStartFromTheValueAtTheEndOfTheirDelay) {
    Transform* t = NewObject();
    t->SetLocalPosition({2, 0, 0});
    Tweens::LocalMove(t, {5, 0, 0}, 0.5f)->SetRelative()->SetDelay(0.5f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);  // still waiting
    t->SetLocalPosition({10, 0, 0});              // moved before the delay is over
    // 1.25 s in all covers the 0.5 s delay and the 0.5 s move. The end is 10 + 5 = 15; a start
    // captured at creation would have given 7.
    Play(1.0f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 15.0f);
}

TEST_F(TweenTest, RotationsTurnBeyond360OnlyWhenAsked) {
    struct Case {
        RotateMode mode;
        float startZ, byZ;
        bool relative;
        float atSixth, atHalf, atEnd;  // z angles in (-180, 180]
    };
    // Angles are sampled after 1/6, 1/2 and all of the second. In the third row, 30 plus 360
    // passes 30 + 60 = 90 and 30 + 180 = 210, which reads as -150, then ends at 390, which reads
    // as 30.
    const Case cases[] = {
        {RotateMode::Beyond360, 0, 720, false, 120, 0, 0},  // two full spins
        {RotateMode::Shortest, 0, 720, false, 0, 0, 0},     // already there
        {RotateMode::Beyond360, 30, 360, true, 90, -150, 30},
        {RotateMode::Shortest, 0, 90, false, 15, 45, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.byZ) + (c.mode == RotateMode::Beyond360 ? " beyond 360" : " shortest"));
        Transform* t = NewObject();
        t->SetLocalEulerAngles({0, 0, c.startZ});
        Tweens::LocalRotate(t, {0, 0, c.byZ}, 1.0f, c.mode)->SetEase(Ease::Linear)->SetRelative(c.relative);
        // The steps add up: 10, then 30, then 60 frames.
        Step(10);
        EXPECT_NEAR(AngleZ(t->LocalRotation()), c.atSixth, 0.05f);
        Step(20);
        EXPECT_NEAR(AngleZ(t->LocalRotation()), c.atHalf, 0.05f);
        Step(30);
        EXPECT_NEAR(AngleZ(t->LocalRotation()), c.atEnd, 0.05f);
    }
}

TEST_F(TweenTest, AnchoredAndSingleAxisMovesLeaveTheOtherAxesAlone) {
    auto* rect = SceneObject::Create("panel", nullptr, TransformKind::Rect)->GetRectTransform();
    rect->SetAnchoredPosition({40, 0});
    // Both tweens run on one rect at the same time and end at different moments. If either wrote
    // the whole position, it would overwrite the other's axis.
    Tweens::AnchorPosY(rect, 340, 1.0f);
    Tweens::AnchorPosX(rect, 0, 0.5f);
    Play(1.0f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 340.0f, 1e-4f);
}

TEST_F(TweenTest, PunchesSwingAroundTheRestValueAndSettleThere) {
    // With elasticity 0 the punch stays on its own side of the rest value 3; with 1 it also swings
    // well past it, below 2.3. Neither goes beyond 3 + 1 = 4, and both settle exactly on 3.
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        Transform* t = NewObject();
        t->SetLocalPosition({3, 0, 0});
        float lowest = 3, highest = 3;
        // The extremes are gathered on every update because the final position alone says nothing
        // about the swing.
        Tweens::PunchPosition(t, {1, 0, 0}, 1.0f, 10, elasticity)->OnUpdate([&] {
            lowest = std::min(lowest, t->LocalPosition().x);
            highest = std::max(highest, t->LocalPosition().x);
        });
        Play(1.0f);
        EXPECT_FLOAT_EQ(t->LocalPosition().x, 3.0f);
        EXPECT_GT(highest, 3.8f);
        EXPECT_LE(highest, 4.0f);
        if (elasticity == 0.0f)
            EXPECT_GE(lowest, 3.0f - 1e-5f);
        else
            EXPECT_LT(lowest, 2.3f);
    }
}

TEST_F(TweenTest, ColoursFadesAndFillsGoThroughTheirInterfaces) {
    auto* swatch = SceneObject::Create("image")->AddComponent<Swatch>();
    Tweens::Fade(swatch, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::FillAmount(swatch, 0.25f, 1.0f)->SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(swatch->color.r, 1.0f);  // a fade keeps the colour
    // Half way from 1 to 0.25 is 1 - 0.375 = 0.625.
    EXPECT_NEAR(swatch->fill, 0.625f, 1e-3f);
    Play(0.5f);
    Tweens::Color(swatch, {0, 0, 0, 1}, 0.5f);
    Play(0.5f);
    EXPECT_EQ(swatch->color, glm::vec4(0, 0, 0, 1));
}

TEST_F(TweenTest, VirtualFloatsCallTheirSetterFromStartToEnd) {
    std::vector<float> seen;
    // There is no target object here; the setter is the only output. The default ease never turns
    // back, so the values must arrive sorted.
    Tweens::Float(100, 250, 1.0f, [&](float v) { seen.push_back(v); });
    Play(1.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.front(), 100.0f);
    EXPECT_FLOAT_EQ(seen.back(), 250.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Transform* scaled = NewObject("scaled");
    Transform* real = NewObject("real");
    Tweens::LocalMoveX(scaled, 1.0f, 0.5f);
    Tweens::LocalMoveX(real, 1.0f, 0.5f)->SetUpdate(TweenTime::Unscaled);
    // With a time scale of 0 the scaled tween gets no time at all, while the unscaled one finishes
    // its 0.5 s within the second played.
    Time::SetTimeScale(0.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(scaled->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(real->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, TweensEndSilentlyWithTheirTargetOrLink) {
    Transform* moved = NewObject("moved");
    Transform* owner = NewObject("owner");
    int callbacks = 0;
    auto move =
        Tweens::LocalMoveX(moved, 10, 1.0f)->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; });
    // A virtual float has no target whose end could stop it, so the link ties it to the owner's
    // lifetime instead.
    auto counter = Tweens::Float(0, 1, 1.0f, [&](float) {})->SetLink(owner)->OnKill([&] { ++callbacks; });
    Play(0.25f);
    SceneObject::Destroy(moved->GetSceneObject());
    SceneObject::Destroy(owner->GetSceneObject());
    Play(0.1f);
    EXPECT_TRUE(move->IsDone());
    EXPECT_FALSE(move->IsComplete());
    EXPECT_TRUE(counter->IsDone());
    // Losing the target runs neither OnComplete nor OnKill, so callbacks cannot be relied on for
    // cleanup when an object is destroyed.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingByTargetStopsOrCompletes) {
    struct Case {
        Completion completion;
        float expectX;
        int expectCompleted;
    };
    // Skip leaves the target where it was, at 5 after half the time. Run jumps to the end value 10
    // and fires OnComplete. OnKill fires once either way.
    for (Case c : {Case{Completion::Skip, 5.0f, 0}, Case{Completion::Run, 10.0f, 1}}) {
        Transform* t = NewObject();
        int completed = 0, killed = 0;
        auto tween = Tweens::LocalMoveX(t, 10, 1.0f)
                         ->SetEase(Ease::Linear)
                         ->OnComplete([&] { ++completed; })
                         ->OnKill([&] { ++killed; });
        Play(0.5f);
        EXPECT_TRUE(Tweens::IsTweening(t));
        // The tween targets the Transform, but killing by its scene object finds it too. The
        // result is the number of tweens ended.
        EXPECT_EQ(Tweens::Kill(t->GetSceneObject(), c.completion), 1);  // its object stands for it
        EXPECT_FALSE(Tweens::IsTweening(t));
        EXPECT_NEAR(t->LocalPosition().x, c.expectX, 1e-3f);
        Play(1.0f);
        EXPECT_NEAR(t->LocalPosition().x, c.expectX, 1e-3f);
        EXPECT_EQ(completed, c.expectCompleted);
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenTest, KillingManyTweensOfOneTargetEndsThemAll) {
    Transform* t = NewObject();
    constexpr int kTweens = 40;  // more than are gathered without a list
    int killed = 0;
    for (int i = 0; i < kTweens; ++i) Tweens::LocalMoveX(t, float(i), 1.0f)->OnKill([&] { ++killed; });
    Play(0.1f);
    EXPECT_EQ(Tweens::Kill(t, Completion::Skip), kTweens);
    EXPECT_EQ(killed, kTweens);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

// Tweens take their memory from their world's pool; one kept after the world is gone still works
// and is freed safely.
TEST_F(TweenTest, ATweenKeptPastItsWorldStaysUsable) {
    TweenPtr kept = Tweens::Float(0, 1, 1.0f, [](float) {});
    Play(0.5f);
    // Destroys the world while the tween is only half played and `kept` still refers to it.
    runtime.reset();
    EXPECT_FALSE(kept->IsComplete());
    kept.reset();
}

namespace {
// The tween is passed by value, so the coroutine keeps it alive while it waits. The trace is held
// by reference and must outlive the routine.
Routine AwaitTween(TweenPtr tween, std::vector<std::string>& trace) {
    co_await *tween;
    // The await returns for a kill as well as for a completion, so the code after it has to ask
    // which one happened.
    trace.push_back(tween->IsComplete() ? "completed" : "killed");
}
}  // namespace

TEST_F(TweenTest, RoutinesResumeWhenTheAwaitedTweenEnds) {
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
    host->StartRoutine(AwaitTween(Tweens::LocalMoveX(host->GetTransform(), 1, 0.5f), trace));
    // 27 of the tween's 30 frames, so the routine must still be waiting.
    Play(0.45f);
    EXPECT_TRUE(trace.empty());
    Play(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>{"completed"});

    auto endless = Tweens::LocalMoveX(host->GetTransform(), 2, 0.5f)->SetLoops(-1);
    host->StartRoutine(AwaitTween(endless, trace));
    Play(2.0f);
    // An endless tween never completes by itself, so only the kill can release the routine. The
    // frame after it gives the routine a chance to resume.
    endless->Kill();
    Step(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"completed", "killed"}));
}

TEST_F(TweenTest, MisuseIsReportedAndNeverLeavesAWaitHanging) {
    // A null target still returns a tween object, already done, so chained calls and awaits on it
    // do not need a null check.
    auto missing = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(Log::Count("was given no target"), 1);

    Transform* t = NewObject();
    // An exception from a callback is logged and ends the tween instead of escaping from the frame
    // step.
    auto failing = Tweens::LocalMoveX(t, 1, 1.0f)->OnUpdate([] { throw std::runtime_error("boom"); });
    Step(1);
    EXPECT_TRUE(failing->IsDone());
    EXPECT_EQ(Log::Count("boom"), 1);

    auto started = Tweens::LocalMoveY(t, 1, 1.0f);
    Step(1);
    // A sequence takes a tween only before its first frame. This one has already played, so it is
    // refused with a logged message and keeps no parent.
    Tweens::MakeSequence()->Append(started);
    EXPECT_EQ(Log::Count("only before it starts"), 1);
    EXPECT_EQ(started->Parent(), nullptr);
}
