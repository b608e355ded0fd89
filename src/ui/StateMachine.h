#pragma once
// StateMachine: a small table-driven machine. I is the state id, S the state object shared with the
// transitions, E the input. Each Step hands the input to the transition of the current state and
// moves to the state it returns.
#include <stdexcept>
#include <utility>

#include "ui/TransitionMap.h"

namespace TorviGame {

template <class I, class S, class E>
class StateMachine {
public:
    StateMachine(S state, I initialState, TransitionMap<I, E, S> transitionMap)
        : transitionMap(std::move(transitionMap)),
          currentState(initialState),
          initialState_(initialState),
          state_(std::move(state)) {}

    // Runs the transition of the current state on `input`, stores the result as the current state
    // and returns it. A state without a transition is a programmer error: std::out_of_range.
    I Step(const E& input) {
        auto it = transitionMap.transitions.find(currentState);
        if (it == transitionMap.transitions.end())
            throw std::out_of_range("StateMachine: the current state has no transition");
        currentState = it->second(input, state_);
        return currentState;
    }

    const I& InitialState() const { return initialState_; }
    const S& State() const { return state_; }

    TransitionMap<I, E, S> transitionMap;
    I currentState;

private:
    I initialState_;
    S state_;
};

}  // namespace TorviGame
