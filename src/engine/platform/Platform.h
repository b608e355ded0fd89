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
    static Window* MainWindow();  // nullptr when headless or stopped
    // Windowed: waits for the next frame at the target frame rate (with vsync too when the display
    // refreshes at that rate) and returns the real length of the frame. Headless: 1/60 s at once.
    static float NextFrameDelta();
};

}  // namespace Engine
