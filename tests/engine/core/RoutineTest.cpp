/*
 * Checks how coroutine routines start, wait, nest and stop with the object that owns them. Small
 * routines write to a trace, a Host component starts them, and the tests step frames or advance
 * time and then read the trace. A routine runs at once up to its first wait, so entries can exist
 * before any frame has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// Adds nothing of its own; it is just a component that routines can be started on.
class Host : public Component {};

class RoutineTest : public EngineFixture {
protected:
    Host* MakeHost(const std::string& name = "host") {
        return SceneObject::Create(name)->AddComponent<Host>();
    }
    // Routines hold this by reference, so it must outlive them; as a fixture member it lasts for
    // the whole test.
    std::vector<std::string> trace;
};

// Suspends after each entry, including the last, so it needs one more resume after tick n-1 before
// it counts as finished.
Routine Ticks(std::vector<std::string>& trace, int n) {
    for (int i = 0; i < n; ++i) {
        trace.push_back("tick" + std::to_string(i));
        co_await NextFrame();
    }
}

Routine WaitThen(std::vector<std::string>& trace, float seconds, bool realtime) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    trace.push_back("done");
}

Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    co_await Ticks(trace, 2);
    trace.push_back("outer end");
}
}  // namespace

TEST_F(RoutineTest, RunsToFirstSuspensionThenOncePerFrame) {
    auto handle = MakeHost()->StartRoutine(Ticks(trace, 3));
    EXPECT_EQ(trace, (std::vector<std::string>{"tick0"}));
    Step();
    EXPECT_EQ(trace.size(), 2u);
    Step(5);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
}

// With time scale 0, a second passes without moving the game-time wait, while the real-time wait
// of 0.5 s ends. After the scale returns to 1, another 0.6 s finishes the first and adds no second
// entry to the other.
TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroButRealTimeWaitsDoNot) {
    struct Case {
        bool realtime;
        bool expectDone;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        trace.clear();
        Time::SetTimeScale(0.0f);
        MakeHost()->StartRoutine(WaitThen(trace, 0.5f, c.realtime));
        Advance(1.0f);
        EXPECT_EQ(!trace.empty(), c.expectDone) << (c.realtime ? "real time" : "game time");
        Time::SetTimeScale(1.0f);
        Advance(0.6f);
        EXPECT_EQ(trace.size(), 1u);
    }
}

TEST_F(RoutineTest, GameTimeWaitEndsOnTheFirstFramePastTheDeadline) {
    MakeHost()->StartRoutine(WaitThen(trace, 0.5f, false));
    // The wait still holds after 29 frames and is over after 31, which leaves one frame of slack
    // around the deadline.
    Step(29);
    EXPECT_TRUE(trace.empty());
    Step(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        trace.clear();
        Host* host = MakeHost();
        auto handle = host->StartRoutine(Ticks(trace, 100));
        // The trace now holds tick0 to tick2. Destruction is deferred to the frame's end, so one
        // more tick may slip in, which is why up to four entries are accepted.
        Step(2);
        if (destroy)
            SceneObject::Destroy(host->GetSceneObject());
        else
            host->GetSceneObject()->SetActive(false);
        Step(3);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_LE(trace.size(), 4u);
        if (!destroy) {
            host->GetSceneObject()->SetActive(true);
            Step(3);
            EXPECT_LE(trace.size(), 4u) << "a stopped routine never resumes";
        }
    }
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    Host* host = MakeHost();
    host->StartRoutine(Ticks(trace, 5));
    host->SetEnabled(false);
    Step(2);
    // One entry comes from the start and two from the frames: disabling the component does not
    // stop its routines, unlike deactivating the object.
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(RoutineTest, AwaitingANestedRoutineWaitsForItsEnd) {
    Host* host = MakeHost();
    auto handle = host->StartRoutine(Outer(trace));
    Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "tick0", "tick1", "outer end"}));
    EXPECT_FALSE(handle.IsRunning());

    trace.clear();
    host->StartRoutine(Outer(trace));
    // Outer is suspended inside Ticks at this point, so stopping it must end the inner routine as
    // well.
    host->GetSceneObject()->SetActive(false);
    Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "tick0"})) << "child ends with the owner too";
}

TEST_F(RoutineTest, UntilResumesOnceThePredicateHolds) {
    bool ready = false;
    // The flag and the list are passed as parameters because captures would live in the lambda
    // object and not in the routine's own frame.
    auto body = [](bool& flag, std::vector<std::string>& out) -> Routine {
        co_await Until([&flag] { return flag; });
        out.push_back("ready");
    };
    MakeHost()->StartRoutine(body(ready, trace));
    Step(3);
    EXPECT_TRUE(trace.empty());
    ready = true;
    Step();
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, RepeatCallsAfterTheFirstDelayThenEveryPeriod) {
    int calls = 0;
    Host* host = MakeHost();
    // Calls fall due at 1, 2, 3 and 4 s. The checks come at about 0.9, 1.1 and 4.1 s, away from
    // those moments, and expect 0, 1 and 4 calls.
    host->Repeat(1.0f, 1.0f, [&] { ++calls; });
    Advance(0.9f);
    EXPECT_EQ(calls, 0);
    Advance(0.2f);
    EXPECT_EQ(calls, 1);
    Advance(3.0f);
    EXPECT_EQ(calls, 4);
    host->GetSceneObject()->SetActive(false);
    Advance(3.0f);
    EXPECT_EQ(calls, 4);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    Host* host = MakeHost();
    host->GetSceneObject()->SetActive(false);
    // Not even the part before the first wait runs, so tick0 is missing from the trace.
    auto handle = host->StartRoutine(Ticks(trace, 3));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(trace.empty());
}
