// What a frame costs: the start scene's render against a bare clear-and-swap of the same window, and
// the heap allocations of whole frames once the game has settled into its idle level (counted by
// CountingAllocator.h). Both are
// measured in a helper process of their own (see BenchMain.cpp) that boots the game as the program
// does. Targets: the scene <= 1.5x the clear-and-swap; 0 allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void BM_StartSceneFrameVsClearAndSwap(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run through ./dev bench)");
    Bench::ChildRun run;
    for (auto _ : state) run = Bench::RunChild(Bench::SelfPath(), {"--bench-helper", "frame-cost"});
    const double scene = Bench::ReadFigure(run.output, "scene_ms");
    const double bare = Bench::ReadFigure(run.output, "bare_ms");
    if (run.exitCode != 0 || scene < 0 || bare <= 0) return state.SkipWithError("the window did not open");
    state.counters["scene_ms"] = scene;
    state.counters["clear_and_swap_ms"] = bare;
    state.counters["x_clear_and_swap"] = scene / bare;
    state.counters["allocs_per_render"] = Bench::ReadFigure(run.output, "render_allocs");
}
BENCHMARK(BM_StartSceneFrameVsClearAndSwap)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 1;
    if (windowed && !HasDisplay()) return state.SkipWithError("no display (run through ./dev bench)");
    Bench::ChildRun run;
    for (auto _ : state)
        run = Bench::RunChild(Bench::SelfPath(),
                              {"--bench-helper", "steady-allocs", windowed ? "windowed" : "headless"});
    const double allocations = Bench::ReadFigure(run.output, "allocs_per_frame");
    if (run.exitCode != 0 || allocations < 0) return state.SkipWithError("the game did not start");
    state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->ArgName("windowed")->Arg(0)->Arg(1)->Iterations(1);

}  // namespace
