// The arcade's costs: game logic of a live level with shards flying (headless), a rendered live-level
// frame against a bare clear-and-swap at 540x960, heap allocations of steady frames, and taking a
// platform from the pool and returning it. The real game is set up in-process from the build's data.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "BenchGame.h"
#include "FrameTiming.h"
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
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace Engine;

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

// A rendered frame of the live level in a 540x960 window, against a bare clear-and-swap of the same
// window timed alternately with it (the target: at most 3x).
static void BM_ArcadeRenderedFrame(benchmark::State& state) {
    Game game(Display::HiddenWindow);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    game.GetRuntime().Step(30);
    Bench::FrameVsClearAndSwap timing(*Platform::MainWindow());
    timing.Reserve(1 << 14);
    for (auto _ : state) state.SetIterationTime(timing.Round());
    const RenderStats& drawn = RenderSystem::LastStats();
    state.counters["meshes"] = drawn.meshDraws;
    state.counters["frame_ms"] = timing.FrameMs();
    state.counters["clear_and_swap_ms"] = timing.BareMs();
    state.counters["x_clear_and_swap"] = timing.Ratio();
}
BENCHMARK(BM_ArcadeRenderedFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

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
        const long before = HeapAllocations();
        game.GetRuntime().Step();
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(HeapAllocations() - before);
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
        const long before = HeapAllocations();
        runtime->Step();
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(HeapAllocations() - before);
    }
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    Platform::Stop();
}
BENCHMARK(BM_BareFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(600);
