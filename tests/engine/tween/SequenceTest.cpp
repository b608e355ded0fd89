/*
 * Plays sequences of tweens in fixed frames and checks where the object ends up and in which order
 * callbacks run. A test builds its timeline first, then steps the world to a chosen moment and
 * reads the object's position and the recorded trace. Linear easing is set as the default, so
 * expected positions follow from simple proportion. The trace is shared by the callbacks of a test
 * and has to be cleared where one test plays several sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Trace = std::vector<std::string>;

namespace {
class SequenceTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the next line already uses the runtime.
        EngineFixture::SetUp();
        Tweens::Install(runtime->GetWorld());
        Tweens::SetDefaultEase(Ease::Linear);
        t = SceneObject::Create("object")->GetTransform();
    }
    // Turns seconds into frames of 1/60 s. The cast drops the fraction, so adding 0.5 rounds to
    // the nearest frame: 0.25 s is 15 frames.
    void Play(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The label is copied into the callback, but the trace is reached through the fixture, so the
    // callback must not run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { trace.push_back(what); };
    }
    float X() const { return t->LocalPosition().x; }

    Transform* t = nullptr;
    Trace trace;
};
}  // namespace

TEST_F(SequenceTest, ElementsPlayInTimelineOrderAndStartWhereThePreviousEnded) {
    // The timeline: first move 0 to 0.5, second move and the joined scale 0.5 to 1.0, interval up
    // to 1.25, then "end". InsertCallback takes an absolute time, so "quarter" fires at 0.25
    // although it is added last and does not lengthen the sequence.
    auto seq =
        Tweens::MakeSequence()
            ->Append(Tweens::LocalMoveX(t, 10, 0.5f)->OnStart(Note("a start"))->OnComplete(Note("a end")))
            ->Append(Tweens::LocalMoveX(t, 5, 0.5f)->SetRelative()->OnStart(Note("b start")))
            ->Join(Tweens::Scale(t, 2.0f, 0.5f)->OnStart(Note("c start")))
            ->AppendInterval(0.25f)
            ->AppendCallback(Note("end"))
            ->InsertCallback(0.25f, Note("quarter"));
    seq->OnComplete(Note("sequence complete"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);

    Play(0.5f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    // At exactly 0.5 s both neighbours are due: the first tween reports its end before the next
    // ones start.
    EXPECT_EQ(trace, (Trace{"a start", "quarter", "a end", "b start", "c start"}));
    Play(0.5f);
    // The relative move starts from the 10 reached by the first, not from the 0 at the time it was
    // built.
    EXPECT_FLOAT_EQ(X(), 15.0f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.0f);
    EXPECT_FALSE(seq->IsDone());  // the interval is still running
    Play(0.25f);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_EQ(trace.back(), "sequence complete");
    // "end" sits at the very end of the timeline and still runs before the sequence's own
    // completion callback.
    EXPECT_EQ(trace[trace.size() - 2], "end");
}

TEST_F(SequenceTest, LoopedSequencesReplayTheirTimeline) {
    struct Case {
        LoopType type;
        float at1_25, atEnd;
        Trace calls;
    };
    const Case cases[] = {
        // Restart: every round begins with the tweens back at their start and passes both callbacks.
        {LoopType::Restart, 2.5f, 10.0f, {"start", "middle", "start", "middle"}},
        // Yoyo: the second round plays backwards and passes the middle again, but not the start twice.
        {LoopType::Yoyo, 7.5f, 0.0f, {"start", "middle", "middle", "start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The cases share one object and one trace, so both go back to their initial state first.
        trace.clear();
        t->SetLocalPosition({0, 0, 0});
        auto seq = Tweens::MakeSequence()
                       ->InsertCallback(0, Note("start"))
                       ->Append(Tweens::LocalMoveX(t, 10, 1.0f))
                       ->InsertCallback(0.5f, Note("middle"));
        seq->SetLoops(2, c.type);
        Play(1.25f);
        // 1.25 s is a quarter into the second round: 2.5 going forwards again, 10 - 2.5 = 7.5
        // going backwards.
        EXPECT_NEAR(X(), c.at1_25, 1e-3f);
        Play(0.75f);
        EXPECT_NEAR(X(), c.atEnd, 1e-4f);
        EXPECT_TRUE(seq->IsComplete());
        EXPECT_EQ(trace, c.calls);
    }
}

TEST_F(SequenceTest, AnEaseReshapesTheWholeTimeline) {
    auto seq = Tweens::MakeSequence()
                   ->Append(Tweens::LocalMoveX(t, 10, 0.5f))
                   ->Append(Tweens::LocalMoveX(t, 20, 0.5f));
    // The ease bends the sequence's time, while the moves inside stay linear: InQuad(0.5) = 0.25
    // puts the 1 s timeline at 0.25 s.
    seq->SetEase(Ease::InQuad);
    Play(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);  // a quarter of the timeline: half of the first move
    Play(0.5f);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    auto inner =
        Tweens::MakeSequence()->Append(Tweens::LocalMoveX(t, 1, 0.5f))->AppendCallback(Note("inner"));
    // The inner sequence fills 0 to 0.5 s of the outer one. Its closing callback shares that
    // moment with the start of the next move and has to come first.
    auto outer =
        Tweens::MakeSequence()->Append(inner)->Append(Tweens::LocalMoveX(t, 3, 0.5f)->OnStart(Note("next")));
    Play(1.0f);
    EXPECT_EQ(trace, (Trace{"inner", "next"}));
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_TRUE(outer->IsComplete());
    EXPECT_TRUE(inner->IsDone());
}

TEST_F(SequenceTest, ASequenceEndsWithTheTargetsInIt) {
    Transform* other = SceneObject::Create("other")->GetTransform();
    auto byDeath = Tweens::MakeSequence()
                       ->Append(Tweens::LocalMoveX(other, 1, 0.5f))
                       ->AppendCallback(Note("reached the dead object"));
    auto byKill =
        Tweens::MakeSequence()->Append(Tweens::LocalMoveY(t, 1, 0.5f))->AppendCallback(Note("killed late"));
    // Stops half way through both moves, before either callback at 0.5 s is due.
    Play(0.25f);
    SceneObject::Destroy(other->GetSceneObject());
    // Killing by target reaches a tween inside a sequence and ends the sequence with it. The count
    // is 1, as the other sequence moves a different object.
    EXPECT_EQ(Tweens::Kill(t), 1);
    // Runs well past 0.5 s, so a callback that survived would show up in the trace.
    Play(1.0f);
    EXPECT_TRUE(byDeath->IsDone());
    // Done means ended for whatever reason, complete means the end was reached.
    EXPECT_FALSE(byDeath->IsComplete());
    EXPECT_TRUE(byKill->IsDone());
    EXPECT_TRUE(trace.empty());
}
