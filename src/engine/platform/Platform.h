#pragma once
// Platform: starts and stops what a run needs below the game — window, renderer, input pump — in
// one of the two run modes:
//   windowed  an SDL window with the OpenGL renderer; input from mouse and keyboard
//   headless  no window and nothing drawn (the null renderer); input only from Input::Inject*;
//             screen size from the settings
// Starting a mode also sets App::IsHeadless() to match. The caller's loop is then:
//   while (!App::QuitRequested()) world.Frame(Platform::NextFrameDelta());
#include <string>

#include "engine/io/Result.h"
#include "engine/platform/Window.h"

namespace Engine {

class World;

// Whether the player is with the game. Away (window unfocused or minimised) the world is paused
// (World::BroadcastPause(true), which every component receives) and the sound muted; both come back
// on return. Headless runs start focused; the driver can simulate focus changes.
struct Presence {
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    bool muted = false;
};

class Platform {
public:
    // Opens the window and installs the input and render systems into `world`. Fails, with nothing
    // installed, when there is no display or no usable OpenGL; the message says so and suggests
    // --headless.
    [[nodiscard]] static Result<> StartWindowed(World& world, const WindowOptions& options = {});
    // Installs the input system and the null renderer into `world`; never fails.
    static void StartHeadless(World& world);
    // Removes what Start installed from the running world and closes the window. Safe to call when
    // nothing was started. Destroying the world does the same.
    static void Stop();

    static bool IsWindowed();
    // Told by the window's events (and by the driver headless); pause and mute follow.
    static void SetFocused(bool focused);
    static void SetMinimised(bool minimised);
    static Presence CurrentPresence();
    // The screenshot key: the last frame as a PNG in the pictures folder (UserFolders::Pictures()),
    // named after the local time; returns the file written.
    [[nodiscard]] static Result<std::string> SaveScreenshotToPictures();
    static Window* MainWindow();  // nullptr when headless or stopped
    // Windowed: waits for the next frame at the target frame rate (with vsync too when the display
    // refreshes at that rate) and returns the real length of the frame. Headless: 1/60 s at once.
    static float NextFrameDelta();
};

}  // namespace Engine
