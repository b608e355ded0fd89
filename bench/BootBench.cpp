// What starting the game costs: peak memory headless and windowed, and the time from start to the
// first frame. Each figure comes from separate runs of the real program (ChildProcess.h) on a data
// folder that an earlier run already filled, as on every start after the first.
// Targets: headless peak <= 40 MB; windowed <= 1.3x a bare window with a GL context; first frame
// <= 0.12 s headless. The windowed run also reports the game against a window that draws one
// textured quad, which shows the driver's own cost of drawing anything at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameRun.h"

namespace {

const std::string kGame = std::string(TORVI_BUILD_DIR) + "/torvi";

// A data folder with what the first start writes, removed at the end of the benchmark.
struct FilledFolder {
    std::string path = Bench::MakeTempFolder("boot");
    FilledFolder() { Bench::RunChild(kGame, {"--headless", "--frames", "1", "--data-dir", path}); }
    ~FilledFolder() { std::filesystem::remove_all(path); }
};

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_HeadlessPeakMemory(benchmark::State& state) {
    FilledFolder folder;
    Bench::ChildRun run;
    for (auto _ : state)
        run = Bench::RunChild(kGame, {"--headless", "--frames", "60", "--data-dir", folder.path});
    if (!run.started || run.exitCode != 0) return state.SkipWithError("the game did not run headless");
    state.counters["peak_rss_mb"] = run.peakRssMb;
    state.counters["x_target_40mb"] = run.peakRssMb / 40.0;
}
BENCHMARK(BM_HeadlessPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowedMemoryVsBareWindow(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run through ./dev bench)");
    FilledFolder folder;
    Bench::ChildRun game, bare, quad;
    for (auto _ : state) {
        game = Bench::RunChild(kGame, {"--frames", "60", "--data-dir", folder.path});
        bare = Bench::RunChild(Bench::SelfPath(), {"--bench-helper", "bare-window", "60"});
        quad = Bench::RunChild(Bench::SelfPath(), {"--bench-helper", "bare-window-quad", "60"});
    }
    if (game.exitCode != 0 || bare.exitCode != 0 || quad.exitCode != 0)
        return state.SkipWithError("a window did not open");
    state.counters["game_rss_mb"] = game.peakRssMb;
    state.counters["bare_window_rss_mb"] = bare.peakRssMb;
    state.counters["x_bare_window"] = game.peakRssMb / bare.peakRssMb;
    // What compiling and drawing one shader costs in the driver alone (a software one keeps its
    // compiler's code and state in the process), and the game against that window.
    state.counters["quad_window_rss_mb"] = quad.peakRssMb;
    state.counters["x_quad_window"] = game.peakRssMb / quad.peakRssMb;
}
BENCHMARK(BM_WindowedMemoryVsBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start to the end of the first frame, with the program's exit; a run that only prints the version
// shows what starting any process of this size costs.
void BM_FirstFrameHeadless(benchmark::State& state) {
    FilledFolder folder;
    std::vector<double> firstFrame, bareStart;
    for (auto _ : state)
        for (int i = 0; i < 7; ++i) {
            firstFrame.push_back(
                Bench::RunChild(kGame, {"--headless", "--frames", "1", "--data-dir", folder.path}).seconds);
            bareStart.push_back(Bench::RunChild(kGame, {"--version"}).seconds);
        }
    const double seconds = Median(firstFrame);
    state.counters["first_frame_s"] = seconds;
    state.counters["process_start_s"] = Median(bareStart);
    state.counters["x_target_0.12s"] = seconds / 0.12;
}
BENCHMARK(BM_FirstFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
