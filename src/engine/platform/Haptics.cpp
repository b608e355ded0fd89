/*
 * Turns a request for a vibration into a short SDL rumble, or into a debug log line when no rumble
 * plays. The request count and the device live in one state object of the running world, so both
 * end with it. The device is looked for once, on the first request, then reused.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

struct HapticState : WorldSystem {
    int requests = 0;
    bool probed = false;
    bool subsystem = false;  // SDL's haptic subsystem was started for this world
    SDL_Haptic* device = nullptr;
    // The device must be closed before the subsystem it belongs to shuts down.
    ~HapticState() override {
        if (device) SDL_HapticClose(device);
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
};

HapticState& State() {
    return World::Running().Need<HapticState>();
}

const char* StrengthName(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return "light";
        case HapticStrength::Medium:
            return "medium";
        case HapticStrength::Heavy:
            return "heavy";
    }
    return "?";
}

// Rumble strength (0..1) and length (ms) of each level: short taps, the heavy one a little longer.
void Pattern(HapticStrength strength, float& power, Uint32& milliseconds) {
    switch (strength) {
        case HapticStrength::Light:
            power = 0.3f, milliseconds = 20;
            break;
        case HapticStrength::Medium:
            power = 0.6f, milliseconds = 40;
            break;
        case HapticStrength::Heavy:
            power = 1.0f, milliseconds = 80;
            break;
    }
}

SDL_Haptic* Device() {
    HapticState& state = State();
    if (state.probed) return state.device;
    // Set before the early returns, so a headless run or a failed search is remembered too: later
    // calls return null without asking SDL again.
    state.probed = true;
    if (App::IsHeadless()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    state.subsystem = true;
    // The first device that can rumble ends the loop; one that opens but cannot is closed again.
    for (int i = 0; i < SDL_NumHaptics() && !state.device; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) && SDL_HapticRumbleInit(haptic) == 0)
            state.device = haptic;
        else if (haptic)
            SDL_HapticClose(haptic);
    }
    return state.device;
}

}  // namespace

void Haptics::Vibrate(HapticStrength strength) {
    // Counted before a device is tried, so requests that only reach the log count too.
    ++State().requests;
    float power = 0;
    Uint32 milliseconds = 0;
    Pattern(strength, power, milliseconds);
    if (SDL_Haptic* device = Device(); device && SDL_HapticRumblePlay(device, power, milliseconds) == 0)
        return;
    Log::Debug(std::string("haptics: ") + StrengthName(strength) + " vibration (no vibration device)");
}

int Haptics::RequestCount() {
    return State().requests;
}

}  // namespace Engine
