#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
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
    const bool matches = target > 0 && refresh > 0 && std::abs(refresh - target) <= 1;
    r.vsync = matches && r.window->SetVsync(true);
    if (!r.vsync) r.window->SetVsync(false);
}

}  // namespace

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
