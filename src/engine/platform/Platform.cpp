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

struct Running {
    World* world = nullptr;
    uint64_t worldSerial = 0;  // the world pointer alone could name a later world at the same address
    int inputSystem = 0;
    std::unique_ptr<Window> window;
    bool sdlVideo = false;
    FramePacer pacer;
    int pacedRate = -1;  // the target the vsync choice was made for
    bool vsync = false;
};

Running& Current() {
    static Running running;
    return running;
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
    Running& r = Current();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Result<>::Fail(std::string("no display for a window (") + SDL_GetError() +
                            "); run with --headless where there is none");
    r.sdlVideo = true;
    std::string error;
    r.window = Window::Open(options, error);
    if (!r.window) {
        Stop();
        return Result<>::Fail(error + "; run with --headless where there is no display");
    }
    auto backend = std::make_unique<GlBackend>([] { Current().window->Present(); });
    if (!backend->IsReady()) {
        backend.reset();
        Stop();
        return Result<>::Fail("the OpenGL renderer could not start (see the log); run with --headless instead");
    }
    RenderSystem::Install(world, std::move(backend));
    r.world = &world;
    r.worldSerial = world.Serial();
    r.inputSystem = Input::Install(world, [] {
        if (Window* w = Current().window.get()) w->Pump();
    });
    r.pacedRate = -1;
    ChooseVsync(r);
    App::SetHeadless(false);
    return Result<>::Ok();
}

void Platform::StartHeadless(World& world) {
    Stop();
    Running& r = Current();
    App::SetHeadless(true);
    Screen::ResetFromSettings();
    RenderSystem::Install(world, std::make_unique<NullBackend>());
    r.world = &world;
    r.worldSerial = world.Serial();
    r.inputSystem = Input::Install(world);
}

void Platform::Stop() {
    Running& r = Current();
    if (r.world && r.world == World::Current() && r.world->Serial() == r.worldSerial && r.inputSystem)
        r.world->RemoveSystem(r.inputSystem);
    RenderSystem::Uninstall();  // GPU objects go while the context still exists
    r.window.reset();
    if (r.sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    r = Running{};
}

bool Platform::IsWindowed() {
    return Current().window != nullptr;
}

Window* Platform::MainWindow() {
    return Current().window.get();
}

float Platform::NextFrameDelta() {
    Running& r = Current();
    if (!r.window) return kHeadlessFrame;
    ChooseVsync(r);
    return r.pacer.Wait();
}

}  // namespace Engine
