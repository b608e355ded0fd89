/*
 * Runs the game in-process on a temporary data folder of its own, headless or windowed. Settings
 * and paths are in place before the runtime exists, and preferences are opened before the platform
 * starts and the game is set up. An early return leaves ok_ unset and a message in error_; the
 * destructor relies on ok_ to know how far the start got.
 */
#include "GameRun.h"

#include <cstdlib>
#include <filesystem>

#include "app/GameSetup.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"

namespace Bench {

std::string MakeTempFolder(const char* tag) {
    std::string pattern = std::string("/tmp/torvi-bench-") + tag + "-XXXXXX";
    // mkdtemp replaces the X characters inside pattern itself, so on success pattern holds the
    // real path; on failure the result is empty.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

GameRun::GameRun(RunMode mode) : folder_(MakeTempFolder("game")) {
    Engine::Log::SetEchoToStderr(false);
    const std::string build = TORVI_BUILD_DIR;
    if (Engine::Result<> loaded = Engine::Settings::Load(build + "/config/settings.json", ""); !loaded) {
        error_ = loaded.error;
        return;
    }
    Engine::App::SetDataPath(build + "/data");
    Engine::App::SetPersistentDataPath(folder_);
    Engine::App::SetHeadless(mode == RunMode::Headless);
    runtime_ = std::make_unique<Engine::Runtime>();
    (void)Engine::Prefs::Open(Engine::Files::Join(folder_, "prefs.sqlite"));
    if (mode == RunMode::Headless) {
        Engine::Platform::StartHeadless(runtime_->GetWorld());
    } else if (Engine::Result<> started = Engine::Platform::StartWindowed(runtime_->GetWorld()); !started) {
        error_ = started.error;
        return;
    } else {
        Engine::Platform::MainWindow()->SetVsync(false);  // measure the work, not the display's pace
    }
    ProgramOptions options;
    options.headless = mode == RunMode::Headless;
    SetUpGame(*runtime_, options);
    ok_ = true;
}

GameRun::~GameRun() {
    // ok_ is set only after SetUpGame, so a failed start has no game to tear down.
    if (ok_) TearDownGame(*runtime_);
    Engine::Platform::Stop();
    Engine::Prefs::Close();
    runtime_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void GameRun::Frames(int count) {
    // Each frame advances by the same fixed time step, however long it really took.
    for (int i = 0; i < count; ++i) runtime_->GetWorld().Frame(Engine::Runtime::kFrameTime);
}

}  // namespace Bench
