// Cost of one rendered frame of a level: 35 platforms of 12 pieces and 50 canvas quads, drawn with
// the OpenGL backend into a hidden window (software GL under Xvfb in CI).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace Engine;

constexpr int kPlatforms = 35;
// Each piece spans 30 degrees, so 12 of them close the ring; another count needs another angle in
// BuildLevel.
constexpr int kPieces = 12;
constexpr int kQuads = 50;

// Creates the scene without naming a world, so the caller has the runtime and window up first. It
// makes 35 x 12 = 420 mesh pieces.
void BuildLevel() {
    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->GetTransform()->SetLocalPosition({0, 4, -9});
    camera->GetTransform()->SetLocalEulerAngles({25, 0, 0});
    SceneObject::Create("sun")->AddComponent<DirectionalLight>()->GetTransform()->SetLocalEulerAngles(
        {50, 30, 0});
    auto normal = Material::Create(Color{0.9f, 0.3f, 0.2f, 1});
    auto deadly = Material::Create(Color{0.05f, 0.05f, 0.05f, 1});
    // The 12 sector meshes are built once and shared by all platforms; the last one runs from 330
    // to 360 degrees.
    std::vector<std::shared_ptr<Mesh>> shapes;
    for (int i = 0; i < kPieces; ++i)
        shapes.push_back(Mesh::RingSector({0.6f, 2.0f, i * 30.0f, (i + 1) * 30.0f, 0.3f, 0}));
    for (int p = 0; p < kPlatforms; ++p) {
        SceneObject* platform = SceneObject::Create("platform");
        // Platforms descend 0.6 apart, from 0 down to -20.4 for the last one, each turned 7
        // degrees further.
        platform->GetTransform()->SetLocalPosition({0, -p * 0.6f, 0});
        platform->GetTransform()->SetLocalEulerAngles({0, p * 7.0f, 0});
        for (int i = 0; i < kPieces; ++i) {
            auto* piece =
                SceneObject::Create("piece", platform->GetTransform())->AddComponent<MeshRenderer>();
            piece->mesh = shapes[i];
            // Platform 0 gets the dark material on pieces 0, 5 and 10, platform 1 on pieces 4 and
            // 9.
            piece->material = (i + p) % 5 == 0 ? deadly : normal;
        }
    }
}

}  // namespace

static void BM_LevelFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    App::SetHeadless(false);
    auto runtime = std::make_unique<Runtime>();
    WindowOptions options;
    options.visibility = WindowVisibility::Hidden;
    if (Result<> started = Platform::StartWindowed(runtime->GetWorld(), options); !started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    BuildLevel();
    // Five columns by ten rows: quad 49 lands at x 800, y 1710.
    const int source = CanvasDrawList::AddSource(0, [](CanvasDrawList& list) {
        for (int i = 0; i < kQuads; ++i)
            list.AddRect({{float(i % 5) * 200, float(i / 5) * 190}, {180, 170}}, Color{0.2f, 0.6f, 1, 0.8f});
    });
    runtime->Step();  // first frame uploads meshes and compiles nothing new afterwards
    for (auto _ : state) {
        // Calls the renderer directly instead of stepping the runtime, so world updates stay out
        // of the time.
        RenderSystem::RenderFrame();
        glFinish();  // count the GPU's work, not only the submission
    }
    // These are the last frame's statistics, not a sum over the run.
    state.counters["draws"] = RenderSystem::LastStats().meshDraws + RenderSystem::LastStats().canvasItems;
    // Teardown reverses the setup: the source, then the window, then the runtime whose world the
    // platform was given.
    CanvasDrawList::RemoveSource(source);
    Platform::Stop();
    runtime.reset();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);
