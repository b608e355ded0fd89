/*
 * Exercises StateMachine and TransitionMap with a small door model. DoorMap registers one lambda
 * per source state; each logs the act in the shared Log and returns the next state, and the tests
 * drive those lambdas through Step. Door::Locked deliberately stays without a transition, which
 * the second test depends on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ui/StateMachine.h"

using namespace TorviGame;

namespace {

enum class Door { Closed, Open, Locked };
enum class Act { Push, Lock, Unlock };
struct Log {
    std::vector<Act> seen;
};

TransitionMap<Door, Act, Log> DoorMap() {
    TransitionMap<Door, Act, Log> map;
    map.AddTransition(Door::Closed,
                      [](const Act& a, Log& log) {
                          log.seen.push_back(a);
                          // Unlock falls through to the last branch, so a closed door stays
                          // closed.
                          return a == Act::Push ? Door::Open : a == Act::Lock ? Door::Locked : Door::Closed;
                      })
        .AddTransition(Door::Open, [](const Act& a, Log& log) {
            log.seen.push_back(a);
            return a == Act::Push ? Door::Closed : Door::Open;
        });
    return map;
}

}  // namespace

TEST(StateMachineTest, StepsFollowTheTransitionOfTheCurrentStateAndShareTheState) {
    StateMachine<Door, Log, Act> door(Log{}, Door::Closed, DoorMap());
    EXPECT_EQ(door.currentState, Door::Closed);
    EXPECT_EQ(door.Step(Act::Push), Door::Open);
    EXPECT_EQ(door.Step(Act::Lock), Door::Open);
    EXPECT_EQ(door.Step(Act::Push), Door::Closed);
    EXPECT_EQ(door.Step(Act::Lock), Door::Locked);
    EXPECT_EQ(door.currentState, Door::Locked);
    EXPECT_EQ(door.InitialState(), Door::Closed);
    // The Lock given while the door stood open changed nothing but is still logged, hence four
    // entries.
    EXPECT_EQ(door.State().seen, (std::vector<Act>{Act::Push, Act::Lock, Act::Push, Act::Lock}));
}

TEST(StateMachineTest, ASecondTransitionForAStateOrAStateWithoutOneIsAnError) {
    auto map = DoorMap();
    EXPECT_THROW(map.AddTransition(Door::Open, [](const Act&, Log&) { return Door::Open; }),
                 std::invalid_argument);
    // Starting in a state without a transition is accepted; the throw comes from Step, which
    // leaves currentState as it was.
    StateMachine<Door, Log, Act> door(Log{}, Door::Locked, map);
    EXPECT_THROW(door.Step(Act::Unlock), std::out_of_range);
    EXPECT_EQ(door.currentState, Door::Locked);
}
