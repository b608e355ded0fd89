// The arcade's costs: game logic of a live level with shards flying (headless), a rendered live-level
// frame against a bare clear-and-swap at 540x960, heap allocations of steady frames, and taking a
// platform from the pool and returning it. The real game is set up in-process from the build's data.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/PoolManager.h"
#include "arcade/StackController.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

// Heap allocations are counted by the benchmark program's replacement of operator new.
namespace {
long AllocationsSoFar() {
    return static_cast<long>(Bench::AllocationCount());
}
}  // namespace

namespace {

using namespace Engine;

enum class Display { Headless, HiddenWindow };

// The game set up as the program does, running frames until a level plays.
class Game {
public:
    explicit Game(Display display) {
        Log::SetEchoToStderr(false);
        const std::string build = TORVI_BUILD_DIR;
        (void)Settings::Load(build + "/config/settings.json", "");
        App::SetDataPath(build + "/data");
        persistent_ =
            std::filesystem::temp_directory_path() / ("torvi-arcade-bench-" + std::to_string(getpid()));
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
    ~Game() {
        TearDownGame(*runtime_);
        Platform::Stop();
        runtime_.reset();
        std::filesystem::remove_all(persistent_);
    }
    const std::string& Error() const { return error_; }
    Runtime& GetRuntime() { return *runtime_; }

    bool WaitForLevel() {
        for (int i = 0; i < 600; ++i) {
            runtime_->Step();
            IngameManager* level = IngameManager::Instance();
            if (level && level->GetIngameState() == IngameState::Ingame_Playing) return true;
        }
        return false;
    }
    // Keeps a level going: holds the screen, and starts a new level when one is finished.
    void KeepPlaying(benchmark::State& state) {
        IngameManager* level = IngameManager::Instance();
        if (level && level->GetIngameState() == IngameState::Ingame_Playing) return;
        state.PauseTiming();
        Input::InjectPointer(PointerAction::Up, {270, 300});
        Scenes::Load("Ingame");
        WaitForLevel();
        Input::InjectPointer(PointerAction::Down, {270, 300});
        state.ResumeTiming();
    }

private:
    std::unique_ptr<Runtime> runtime_;
    std::filesystem::path persistent_;
    std::string error_;
};

}  // namespace

// Game logic of one frame while the ball smashes down a live level (pieces flying under physics).
static void BM_ArcadeLogicFrame(benchmark::State& state) {
    Game game(Display::Headless);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    Input::InjectPointer(PointerAction::Down, {270, 300});
    for (auto _ : state) {
        game.KeepPlaying(state);
        game.GetRuntime().Step();
    }
}
BENCHMARK(BM_ArcadeLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A rendered frame of the live level in a 540x960 window.
static void BM_ArcadeRenderedFrame(benchmark::State& state) {
    Game game(Display::HiddenWindow);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    game.GetRuntime().Step(30);
    for (auto _ : state) {
        RenderSystem::RenderFrame();
        glFinish();
    }
    state.counters["draws"] = RenderSystem::LastStats().meshDraws;
}
BENCHMARK(BM_ArcadeRenderedFrame)->Unit(benchmark::kMillisecond);

// The floor to compare with: clearing and presenting an empty 540x960 frame.
static void BM_BareClearAndSwap(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    App::SetHeadless(false);
    auto runtime = std::make_unique<Runtime>();
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.visibility = WindowVisibility::Hidden;
    if (Result<> started = Platform::StartWindowed(runtime->GetWorld(), options); !started)
        return state.SkipWithError(started.error.c_str());
    SceneObject::Create("camera")->AddComponent<Camera>();
    runtime->Step();
    for (auto _ : state) {
        RenderSystem::RenderFrame();
        glFinish();
    }
    Platform::Stop();
}
BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMillisecond);

// Heap allocations per frame of an idle level (the ball bouncing): the median frame must make none.
static void BM_ArcadeSteadyFrameAllocations(benchmark::State& state) {
    Game game(Display::Headless);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    game.GetRuntime().Step(120);  // pools and caches warm
    std::vector<long> perFrame;
    perFrame.reserve(1 << 16);
    for (auto _ : state) {
        const long before = AllocationsSoFar();
        game.GetRuntime().Step();
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(AllocationsSoFar() - before);
    }
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    state.counters["maxFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame.back());
}
BENCHMARK(BM_ArcadeSteadyFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Taking a free platform from the pool and giving it back.
static void BM_PoolTakeAndReturn(benchmark::State& state) {
    Game game(Display::Headless);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    PoolManager* pool = PoolManager::Instance();
    for (auto _ : state) {
        StackController* stack = pool->GetStackController(StackType::STACK_12_Yuan);
        stack->GetSceneObject()->SetActive(true);
        stack->GetSceneObject()->SetActive(false);
    }
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kMicrosecond);

// The floor to compare with: heap allocations per frame of a headless world with only a camera.
static void BM_BareFrameAllocations(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    App::SetHeadless(true);
    auto runtime = std::make_unique<Runtime>();
    Platform::StartHeadless(runtime->GetWorld());
    SceneObject::Create("camera")->AddComponent<Camera>();
    runtime->Step(10);
    std::vector<long> perFrame;
    perFrame.reserve(1 << 16);
    for (auto _ : state) {
        const long before = AllocationsSoFar();
        runtime->Step();
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(AllocationsSoFar() - before);
    }
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    Platform::Stop();
}
BENCHMARK(BM_BareFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(600);
