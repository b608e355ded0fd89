#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlBackend.h"

namespace Engine {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The window and frame pacing of a run. A system of the world, added before the render and input
// systems, so they go first when the world ends and the GPU objects go while the context exists.
struct Running : WorldSystem {
    std::unique_ptr<Window> window;
    bool sdlVideo = false;
    FramePacer pacer;
    int pacedRate = -1;  // the target the vsync choice was made for
    bool vsync = false;
    Presence presence;
    ~Running() override {
        window.reset();
        if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Running* Current() {
    return World::Find<Running>();
}

// Vsync (no tearing) only when the display refreshes at the target rate. The pacer runs either way:
// some drivers (and virtual displays) accept vsync without ever waiting.
void ChooseVsync(Running& r) {
    const int target = App::TargetFrameRate();
    if (target == r.pacedRate) return;
    r.pacedRate = target;
    const int refresh = r.window->RefreshRate();
    // One hertz of slack lets a display reported as 59 match a target of 60, while 144 does not.
    // With no target or an unknown refresh rate, vsync stays off.
    const bool matches = target > 0 && refresh > 0 && std::abs(refresh - target) <= 1;
    r.vsync = matches && r.window->SetVsync(true);
    if (!r.vsync) r.window->SetVsync(false);
}

// Pauses and mutes while the player is away, once per change. The listener gain goes to the backend
// only: the volume the game chose (AudioSystem::ListenerVolume) stays as it was and comes back.
void ApplyPresence(Running& r) {
    const bool away = !r.presence.focused || r.presence.minimised;
    if (away == r.presence.paused) return;
    r.presence.paused = r.presence.muted = away;
    AudioSystem::Backend().SetListenerGain(away ? 0.0f : AudioSystem::ListenerVolume());
    if (World* world = World::Current()) world->BroadcastPause(away);
    Log::Info(away ? "window left: game paused and muted" : "window back: game resumed");
}

std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "torvi-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace

void Platform::SetFocused(bool focused) {
    if (Running* r = Current()) {
        r->presence.focused = focused;
        ApplyPresence(*r);
    }
}

void Platform::SetMinimised(bool minimised) {
    if (Running* r = Current()) {
        r->presence.minimised = minimised;
        ApplyPresence(*r);
    }
}

Presence Platform::CurrentPresence() {
    Running* r = Current();
    return r ? r->presence : Presence{};
}

Result<std::string> Platform::SaveScreenshotToPictures() {
    const std::string folder = UserFolders::Pictures();
    TRY(Files::CreateDirectories(folder));
    std::string path = Files::Join(folder, ScreenshotName());
    // Two presses within a second get their own files.
    for (int n = 2; Files::Exists(path); ++n)
        path = Files::Join(folder,
                           ScreenshotName().insert(ScreenshotName().size() - 4, "-" + std::to_string(n)));
    TRY(Screenshot::Capture(path));
    Log::Info("screenshot saved to " + path);
    return path;
}

Result<> Platform::StartWindowed(World& world, const WindowOptions& options) {
    Stop();
    Running& r = world.Add<Running>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string why = SDL_GetError();
        Stop();
        return Result<>::Fail("no display for a window (" + why +
                              "); run with --headless where there is none");
    }
    r.sdlVideo = true;
    std::string error;
    r.window = Window::Open(options, error);
    if (!r.window) {
        Stop();
        return Result<>::Fail(error + "; run with --headless where there is no display");
    }
    Window* window = r.window.get();
    auto backend = std::make_unique<GlBackend>([window] { window->Present(); });
    if (!backend->IsReady()) {
        backend.reset();
        Stop();
        return Result<>::Fail(
            "the OpenGL renderer could not start (see the log); run with --headless instead");
    }
    RenderSystem::Install(world, std::move(backend));
    Input::Install(world, [window] { window->Pump(); });
    r.pacedRate = -1;
    ChooseVsync(r);
    App::SetHeadless(false);
    return Result<>::Ok();
}

void Platform::StartHeadless(World& world) {
    Stop();
    world.Add<Running>();
    App::SetHeadless(true);
    Screen::ResetFromSettings();
    RenderSystem::Install(world, std::make_unique<NullBackend>());
    Input::Install(world);
}

void Platform::Stop() {
    World* world = World::Current();
    if (!world) return;
    // The reverse of Start: input, then the renderer (its GPU objects go while the context exists),
    // then the window.
    Input::Uninstall(*world);
    RenderSystem::Uninstall(*world);
    world->Remove<Running>();
}

bool Platform::IsWindowed() {
    Running* r = Current();
    return r && r->window != nullptr;
}

Window* Platform::MainWindow() {
    Running* r = Current();
    return r ? r->window.get() : nullptr;
}

float Platform::NextFrameDelta() {
    Running* r = Current();
    if (!r || !r->window) return kHeadlessFrame;
    ChooseVsync(*r);
    return r->pacer.Wait();
}

}  // namespace Engine
