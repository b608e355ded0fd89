#include "engine/input/Input.h"

#include <bitset>

#include "engine/core/World.h"

namespace Engine {

namespace {

// Tab must stay the last key: the bitsets are sized from it, and a key beyond it would make test
// and set throw.
constexpr size_t kKeyCount = static_cast<size_t>(Key::Tab) + 1;

// What one frame saw. `pending` collects events as they arrive; NewFrame publishes it as `current`.
struct FrameInput {
    bool down = false;
    bool up = false;
    bool held = false;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    float scroll = 0.0f;
    std::bitset<kKeyCount> keys;
    std::string text;
};

struct InputState : WorldSystem {
    FrameInput current;
    FrameInput pending;
};

InputState& State() {
    return World::Running().Need<InputState>();
}

// The Input phase: the platform's pump injects what happened, then the frame's state is published.
class InputPump : public WorldSystem {
public:
    explicit InputPump(std::function<void()> pump) : pump_(std::move(pump)) {}
    void Run() override {
        if (pump_) pump_();
        Input::NewFrame();
    }

private:
    std::function<void()> pump_;
};

// Steps add up, so the delta spans the whole frame: x going 10, 14, 11 leaves +1.
void MoveTo(FrameInput& frame, glm::vec2 position) {
    frame.delta += position - frame.position;
    frame.position = position;
}

}  // namespace

bool Input::PointerDown() {
    return State().current.down;
}
bool Input::PointerHeld() {
    return State().current.held;
}
bool Input::PointerUp() {
    return State().current.up;
}
glm::vec2 Input::PointerPosition() {
    return State().current.position;
}
glm::vec2 Input::PointerDelta() {
    return State().current.delta;
}
float Input::ScrollDelta() {
    return State().current.scroll;
}
bool Input::KeyDown(Key key) {
    return State().current.keys.test(static_cast<size_t>(key));
}
const std::string& Input::TextTyped() {
    return State().current.text;
}

void Input::InjectPointer(PointerAction action, glm::vec2 windowPosition) {
    FrameInput& frame = State().pending;
    MoveTo(frame, windowPosition);
    switch (action) {
        case PointerAction::Down:
            if (frame.held) return;  // a second press without a release is the same press
            frame.down = true;
            frame.held = true;
            break;
        case PointerAction::Up:
            // A release without a known press is dropped, as after Reset, though the position
            // above has already moved.
            if (!frame.held) return;
            frame.up = true;
            frame.held = false;
            break;
        case PointerAction::Move:
            break;
    }
}

void Input::InjectScroll(float steps) {
    State().pending.scroll += steps;
}

void Input::InjectKey(Key key) {
    State().pending.keys.set(static_cast<size_t>(key));
}

void Input::InjectText(std::string_view utf8) {
    State().pending.text.append(utf8);
}

void Input::NewFrame() {
    InputState& state = State();
    // Copied, not moved, because the held flag and position are read from pending again below.
    state.current = state.pending;
    // Only the lasting state carries into the next frame: where the pointer is and whether it is held.
    FrameInput next;
    next.held = state.pending.held;
    next.position = state.pending.position;
    state.pending = std::move(next);
}

void Input::Install(World& world, std::function<void()> pump) {
    world.Remove<InputPump>();
    world.Add<InputPump>(SystemPhase::Input, std::move(pump));
}

void Input::Uninstall(World& world) {
    world.Remove<InputPump>();
}

}  // namespace Engine
