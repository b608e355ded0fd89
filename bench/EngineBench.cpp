// Frame-loop costs of the engine core: per-frame updates, routine resumption, template copies.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace {
// The cheapest component that still has an Update override; DoNotOptimize keeps its body from
// being empty.
class Idle : public Engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Suspends until the next frame on each pass and never finishes, so the number of waiting routines
// stays constant while frames are measured.
Engine::Routine Forever() {
    while (true) co_await Engine::NextFrame();
}

void QuietEngine() {
    Engine::Log::SetEchoToStderr(false);
    Engine::App::SetHeadless(true);
}
}  // namespace

static void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    QuietEngine();
    Engine::Runtime runtime;
    // 100 objects with 100 components each give the 10000 reported below.
    for (int i = 0; i < 100; ++i) {
        auto* parent = Engine::SceneObject::Create("group");
        for (int j = 0; j < 100; ++j) parent->AddComponent<Idle>();
    }
    // One untimed step keeps the first frame's work out of the figures.
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10kUpdatingComponents);

static void BM_Resume10kWaitingRoutines(benchmark::State& state) {
    QuietEngine();
    Engine::Runtime runtime;
    auto* host = Engine::SceneObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) host->StartRoutine(Forever());
    // Untimed, so that the loop measures routines that are already waiting rather than their first
    // frame.
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.counters["routines"] = 10000;
}
BENCHMARK(BM_Resume10kWaitingRoutines);

static void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
    QuietEngine();
    Engine::Runtime runtime;
    // The cells below name their component by the string "Idle", so the type is registered under
    // that same name before the template is used.
    runtime.Types().Add<Idle>("Idle");
    nlohmann::ordered_json root = {{"name", "root"}, {"children", nlohmann::ordered_json::array()}};
    for (int i = 0; i < 20; ++i) {
        nlohmann::ordered_json row = {{"name", "row" + std::to_string(i)},
                                      {"children", nlohmann::ordered_json::array()}};
        // Cell j of row i is placed at (10j, 10i): cell 3 of row 2 is at (30, 20). Each cell
        // carries one Idle.
        for (int j = 0; j < 9; ++j)
            row["children"].push_back({{"name", "cell" + std::to_string(j)},
                                       {"rect", {{"pos", {j * 10, i * 10}}, {"size", {10, 10}}}},
                                       {"components", {{{"type", "Idle"}}}}});
        root["children"].push_back(row);
    }
    auto source = Engine::Template::Parse(root.dump(), "bench/Grid");  // 1 + 20 + 180 = 201 objects
    for (auto _ : state) {
        Engine::SceneObject* copy = Engine::Instantiate(*source);
        // Only Instantiate is timed. Destroying the copy and stepping a frame happen with the
        // clock stopped; without the removal, each iteration would leave another 201 objects in
        // the world.
        state.PauseTiming();
        Engine::SceneObject::Destroy(copy);
        runtime.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = 201;
}
BENCHMARK(BM_Instantiate200ObjectTemplate);
