// UI costs per frame: laying out a 300-element canvas and ray casting into it (what the event system
// does every frame), and filling the draw list from it (what the canvas source does).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace {

Engine::SceneObject* Rect(Engine::Transform* parent, const std::string& name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 pos, glm::vec2 size) {
    auto* object = Engine::SceneObject::Create(name, parent, Engine::TransformKind::Rect);
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(pos);
    return object;
}

// 30 masked rows of 10 elements each (the row panel, a button with its label, six icons, a radial
// timer): 300 elements under the canvas, laid out from stretched and corner anchors.
Engine::Canvas* BuildScreen() {
    auto* root = Engine::SceneObject::Create("Canvas", nullptr, Engine::TransformKind::Rect);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    for (int row = 0; row < 30; ++row) {
        Engine::SceneObject* line = Rect(root->GetTransform(), "row" + std::to_string(row), {0, 1}, {1, 1},
                                         {0, -60.0f - 62.0f * row}, {-40, 60});
        line->AddComponent<Engine::Image>();
        line->AddComponent<Engine::Mask>();
        Engine::SceneObject* button =
            Rect(line->GetTransform(), "button", {1, 0.5f}, {1, 0.5f}, {-100, 0}, {160, 50});
        button->AddComponent<Engine::Image>()->type = Engine::ImageType::Sliced;
        button->AddComponent<Engine::Button>();
        Rect(button->GetTransform(), "label", {0, 0}, {1, 1}, {0, 0}, {0, 0})
            ->AddComponent<Engine::Text>()
            ->text = "Claim";
        for (int i = 0; i < 6; ++i)
            Rect(line->GetTransform(), "icon" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {40.0f + 60 * i, 0},
                 {50, 50})
                ->AddComponent<Engine::Image>();
        auto* bar = Rect(line->GetTransform(), "bar", {0.5f, 0}, {0.5f, 0}, {0, 8}, {300, 12})
                        ->AddComponent<Engine::Image>();
        bar->type = Engine::ImageType::Filled;
        bar->fillMethod = Engine::FillMethod::Radial360;
        bar->fillAmount = 0.6f;
    }
    return canvas;
}

void Quiet() {
    Engine::Log::SetEchoToStderr(false);
    Engine::App::SetHeadless(true);
    Engine::Screen::SetSize(540, 960);
}

}  // namespace

static void BM_Layout300ElementCanvasAndRaycast(benchmark::State& state) {
    Engine::Runtime runtime;  // the screen size belongs to the world
    Quiet();
    BuildScreen();
    runtime.Step();
    int hits = 0;
    for (auto _ : state) {
        const Engine::CanvasFrame frame = Engine::CanvasFrame::Build();
        hits += frame.Raycast({470, 900}) != nullptr;  // a button near the top
        hits += frame.Raycast({270, 100}) != nullptr;  // empty space below the rows: a full miss
    }
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = 300;
}
BENCHMARK(BM_Layout300ElementCanvasAndRaycast);

static void BM_Submit300ElementCanvas(benchmark::State& state) {
    Engine::Runtime runtime;  // the screen size belongs to the world
    Quiet();
    BuildScreen();
    runtime.Step();
    Engine::CanvasDrawList list;
    for (auto _ : state) {
        list.Clear();
        Engine::CanvasFrame::Build().Submit(list);
    }
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_Submit300ElementCanvas);
