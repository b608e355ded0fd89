// The arcade screens' steady frames: heap allocations per frame while the coin counter rolls up and
// a burst of icons flies into it, against the same screens at rest. Each second a new roll and burst
// start; their first frame (which makes the tweens and takes the icons) is left out. The difference
// to the frames at rest is what rolling and flying cost: the counter, the tweens and the flight add
// nothing; what remains is the canvas's own per-graphic drawing work, which every shown icon adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchGame.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "screens/CoinDisPlay.h"
#include "screens/FlyCoinController.h"
#include "screens/TopViewController.h"
#include "screens/ViewManager.h"

namespace {
constexpr int kFramesPerRound = 60;

// A roll of the coin counter and a burst of 25 icons towards it, as a coin reward starts them.
enum class Burst { None, Icons };

bool StartRollAndBurst(Burst burst) {
    ViewManager* views = ViewManager::Instance();
    FlyCoinController* fly = FlyCoinController::Instance();
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (!views || !fly || profiles.empty() || !views->GetTopViewController()) return false;
    if (burst == Burst::Icons)
        fly->FlyCoin("Prefab/money_particle", views->GetTransform()->Position(),
                     views->GetTopViewController()->coinTrs.Get(), 25, 150, 0.3f, 1.0f);
    profiles.front()->SetCoin(profiles.front()->Coin() + 100);
    return true;
}
}  // namespace

// Heap allocations of one frame each, sorted.
template <class Step>
std::vector<long> FrameAllocations(int frames, Step step) {
    std::vector<long> perFrame;
    perFrame.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const long before = HeapAllocations();
        step();
        perFrame.push_back(HeapAllocations() - before);
    }
    std::sort(perFrame.begin(), perFrame.end());
    return perFrame;
}

static void BM_ScreensRollAndFlyFrameAllocations(benchmark::State& state) {
    const Burst burst = state.range(0) ? Burst::Icons : Burst::None;
    Game game(Display::Headless);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    game.GetRuntime().Step(120);
    const std::vector<long> atRest = FrameAllocations(120, [&game] { game.GetRuntime().Step(); });
    if (!StartRollAndBurst(burst)) return state.SkipWithError("the arcade's UI root is not up");
    game.GetRuntime().Step(2 * kFramesPerRound);  // pools, caches and the text of every digit warm
    std::vector<long> perFrame;
    perFrame.reserve(1 << 16);
    int frame = 0, rolling = 0, flying = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerRound == 0) {
            state.PauseTiming();
            StartRollAndBurst(burst);
            game.GetRuntime().Step();
            state.ResumeTiming();
        }
        const long before = HeapAllocations();
        game.GetRuntime().Step();
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(HeapAllocations() - before);
        CoinDisPlay* counter =
            ViewManager::Instance()->GetSceneObject()->GetComponentInChildren<CoinDisPlay>(true);
        rolling += counter && counter->Rolling();
        flying += FlyCoinController::Instance()->InFlight() > 0;
    }
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    state.counters["maxFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame.back());
    state.counters["atRestMedianFrameAllocs"] = double(atRest[atRest.size() / 2]);
    state.counters["rollingFrames"] = rolling;
    state.counters["flyingFrames"] = flying;
}
// Argument 0: the counter rolls alone; 1: with a burst of icons flying into it.
BENCHMARK(BM_ScreensRollAndFlyFrameAllocations)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Arg(0)
    ->Arg(1);
