#pragma once
// TransitionMap: for each state id of a StateMachine, the function that picks the next state from
// an input and the machine's shared state. Built by chaining:
//   TransitionMap<Phase, Tap, Board> map;
//   map.AddTransition(Phase::Idle, idleStep).AddTransition(Phase::Busy, busyStep);
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace TorviGame {

template <class I, class E, class S>
class TransitionMap {
public:
    using Transition = std::function<I(const E& input, S& state)>;

    // Adds the transition of `state`. A second one for the same state id is a programmer error and
    // throws std::invalid_argument.
    TransitionMap& AddTransition(const I& state, Transition func) {
        if (!transitions.emplace(state, std::move(func)).second)
            throw std::invalid_argument("TransitionMap: this state id already has a transition");
        return *this;
    }

    std::unordered_map<I, Transition> transitions;
};

}  // namespace TorviGame
