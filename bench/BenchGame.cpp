/*
 * Boots the arcade inside the benchmark process and keeps a level running for the cases to
 * measure. The constructor sets process-wide state first (log, settings, paths, random seed), then
 * creates the runtime, starts the platform on its world and sets up the game, stepping until a
 * level plays. A failure leaves its message in error_, to be checked before the game is used.
 * Teardown runs in the opposite order: game, platform, runtime, folder.
 */
#include "BenchGame.h"

#include <unistd.h>
#include <cstdlib>

#include "CountingAllocator.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "arcade/IngameManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

// Counted by the benchmark program's one replacement of operator new (CountingAllocator).
long HeapAllocations() {
    return static_cast<long>(Bench::AllocationCount());
}

using namespace Engine;

Game::Game(Display display) {
    Log::SetEchoToStderr(false);
    const std::string build = TORVI_BUILD_DIR;
    (void)Settings::Load(build + "/config/settings.json", "");
    App::SetDataPath(build + "/data");
    // The process id keeps benchmark processes that run at the same time from sharing, and
    // deleting, one folder.
    persistent_ = std::filesystem::temp_directory_path() / ("torvi-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(persistent_);
    App::SetPersistentDataPath(persistent_.string());
    Random::Seed(9);
    runtime_ = std::make_unique<Runtime>();
    if (display == Display::HiddenWindow) {
        App::SetHeadless(false);
        WindowOptions options;
        options.width = 540;
        options.height = 960;
        options.visibility = WindowVisibility::Hidden;
        if (Result<> started = Platform::StartWindowed(runtime_->GetWorld(), options); !started) {
            error_ = started.error;
            return;
        }
    } else {
        App::SetHeadless(true);
        Platform::StartHeadless(runtime_->GetWorld());
    }
    SetUpGame(*runtime_, ProgramOptions{});
    if (!WaitForLevel()) error_ = "the level did not start";
}

Game::~Game() {
    TearDownGame(*runtime_);
    Platform::Stop();
    runtime_.reset();
    std::filesystem::remove_all(persistent_);
}

// Gives up after 600 frames. The manager is looked up again after each step, since it can be null
// while no level exists.
bool Game::WaitForLevel() {
    for (int i = 0; i < 600; ++i) {
        runtime_->Step();
        IngameManager* level = IngameManager::Instance();
        if (level && level->GetIngameState() == IngameState::Ingame_Playing) return true;
    }
    return false;
}

void Game::KeepPlaying(benchmark::State& state) {
    IngameManager* level = IngameManager::Instance();
    if (level && level->GetIngameState() == IngameState::Ingame_Playing) return;
    // Loading a new level stays out of the measured time: the clock resumes once the pointer is
    // held down again.
    state.PauseTiming();
    Input::InjectPointer(PointerAction::Up, {270, 300});
    Scenes::Load("Ingame");
    WaitForLevel();
    Input::InjectPointer(PointerAction::Down, {270, 300});
    state.ResumeTiming();
}
