#pragma once
// Toast: a short message shown over the game for a few seconds without taking input. Toasts queue:
// a new one waits until the one on screen has expired, so quick messages are never lost behind each
// other. This is the model only; the canvas draws Current() and the frame loop calls Update.
// Main thread only.
#include <string>
#include <vector>

namespace Engine {

struct ToastMessage {
    std::string text;
    float seconds = 0;  // how long it stays on screen once shown, unscaled seconds
};

class Toast {
public:
    // How long a toast stays by default, in unscaled seconds (the phone's long toast).
    static constexpr float kLongSeconds = 3.5f;

    // Queues `text` for `seconds` unscaled seconds; shown at once when no toast is on screen.
    // A duration of 0 or less is taken as kLongSeconds.
    static void Show(std::string text, float seconds = kLongSeconds);
    // The toast on screen, or nullptr when none is. Valid until the next Show or Update.
    static const ToastMessage* Current();
    // Seconds the current toast still stays; 0 when none is on screen.
    static float RemainingSeconds();
    // Every text passed to Show in this run (world), oldest first (tests, driver).
    static const std::vector<std::string>& History();
    // Advances the toasts by `unscaledDeltaSeconds`: the current one expires and the next one in the
    // queue comes up with its full duration.
    static void Update(float unscaledDeltaSeconds);
};

}  // namespace Engine
