#include "engine/ui/Toast.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct ToastState : WorldSystem {
    std::deque<ToastMessage> queue;  // front is on screen
    float remaining = 0;             // seconds the front still stays
    std::vector<std::string> history;
};

ToastState& State() {
    return World::Running().Need<ToastState>();
}

}  // namespace

void Toast::Show(std::string text, float seconds) {
    ToastState& state = State();
    if (seconds <= 0) seconds = kLongSeconds;
    // Headless runs have no screen; the log is where a tester sees the message.
    Log::Info("toast: " + text);
    state.history.push_back(text);
    state.queue.push_back({std::move(text), seconds});
    if (state.queue.size() == 1) state.remaining = seconds;
}

const ToastMessage* Toast::Current() {
    ToastState& state = State();
    return state.queue.empty() ? nullptr : &state.queue.front();
}

float Toast::RemainingSeconds() {
    return State().queue.empty() ? 0.0f : State().remaining;
}

const std::vector<std::string>& Toast::History() {
    return State().history;
}

void Toast::Update(float unscaledDeltaSeconds) {
    ToastState& state = State();
    if (state.queue.empty() || unscaledDeltaSeconds <= 0) return;
    state.remaining -= unscaledDeltaSeconds;
    // Time left over from an expired toast is not carried into the next: each shows for its full time.
    if (state.remaining <= 0) {
        state.queue.pop_front();
        state.remaining = state.queue.empty() ? 0.0f : state.queue.front().seconds;
    }
}

}  // namespace Engine
