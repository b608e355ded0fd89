// A rendered frame of the real hub while the prize wheel turns and the player scratches a card at the
// same time, in a hidden 540x960 window: its cost against a bare clear-and-swap of the same window
// (the counter vsBareClearAndSwap), and the heap allocations of each such frame: none, except in the
// frame of each once-a-second tick, whose countdown labels are drawn anew. The game is set up
// in-process from the build's data, the hub opened from its packaged bundle as the home screen's hub
// button does; the scratch page is shown over the spin page so that both run in one frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/ScratchSurface.h"
#include "hub/HubHost.h"
#include "hub/cards/ScratchCardItem.h"
#include "hub/games/SpinGameWheelConroller.h"
#include "hub/popups/GlimraCoinDisplay.h"
#include "hub/scene/GlimraSceneManager.h"
#include "plugins/PluginManager.h"
#include "screens/ViewManager.h"
#include "ui/ContextManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per frame of a window holding only a camera: clear, draw nothing, present.
double BareClearAndSwapSeconds(std::string& error) {
    Engine::Log::SetEchoToStderr(false);
    Engine::App::SetHeadless(false);
    auto runtime = std::make_unique<Engine::Runtime>();
    Engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.visibility = Engine::WindowVisibility::Hidden;
    if (Engine::Result<> started = Engine::Platform::StartWindowed(runtime->GetWorld(), options); !started) {
        error = started.error;
        return 0;
    }
    Engine::SceneObject::Create("camera")->AddComponent<Engine::Camera>();
    runtime->Step(10);
    constexpr int kFrames = 300;
    const auto from = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        runtime->Step();
        glFinish();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count() / kFrames;
    Engine::Platform::Stop();
    return seconds;
}

GlimraSceneManager* Hub() {
    return dynamic_cast<GlimraSceneManager*>(HubHost::Find());
}

// Loads the packaged hub bundle and opens its scene; the hub, or nullptr with `error` set.
GlimraSceneManager* OpenHub(Engine::Runtime& runtime, std::string& error) {
    auto* loader = Engine::World::Find<Engine::BundleLoader>();
    Engine::Result<Engine::BundleAddress> address = Engine::HubBundleAddress();
    if (!loader || !address) {
        error = "no bundle loader or no hub bundle address";
        return nullptr;
    }
    auto load = loader->Load(*address, Engine::BundleDownloadTimeoutSeconds());
    for (int i = 0; i < 600 && loader->Opened().empty(); ++i) runtime.Step();
    if (loader->Opened().empty()) {
        error = "the hub bundle did not open";
        return nullptr;
    }
    ViewManager::Instance()->LoadScene("GameScene", 0.0f);
    for (int i = 0; i < 600 && !(Hub() && Hub()->Initialised()); ++i) runtime.Step();
    if (!Hub() || !Hub()->Initialised()) error = "the hub did not come up";
    return Hub();
}

SpinGameWheelConroller* ShownWheel(GlimraSceneManager& hub) {
    for (const char* path : {"content/spin/normal", "content/spin/gold"})
        if (Engine::Transform* t = hub.GetTransform()->Find(path))
            if (t->GetSceneObject()->ActiveInHierarchy())
                return t->GetSceneObject()->GetComponent<SpinGameWheelConroller>();
    return nullptr;
}

// A point of the card's cover (0..1 from its top-left corner) in window pixels.
glm::vec2 OnCard(const Engine::ScratchSurface& surface, glm::vec2 uv) {
    const Engine::CanvasFrame frame = Engine::CanvasFrame::Build();
    const auto toDraw = frame.ToDrawOf(*surface.GetSceneObject());
    const Engine::Rect local = surface.GetRectTransform()->LocalRect();
    const glm::vec2 at = local.min + glm::vec2(uv.x * local.size.x, (1.0f - uv.y) * local.size.y);
    return toDraw ? Engine::ToDraw(*toDraw, at) * frame.ScaleFactor() : glm::vec2(0.0f);
}

// The brush's path in window pixels: rows across the card, back and forth, a step a frame.
std::vector<glm::vec2> BrushPath(const Engine::ScratchSurface& surface) {
    constexpr int kStepsPerRow = 40, kRows = 12;
    std::vector<glm::vec2> path;
    for (int row = 0; row < kRows; ++row)
        for (int step = 0; step < kStepsPerRow; ++step) {
            const float u = 0.05f + 0.9f * float(step) / float(kStepsPerRow - 1);
            path.push_back(
                OnCard(surface, {row % 2 == 0 ? u : 1.0f - u, 0.06f + 0.88f * float(row) / (kRows - 1)}));
        }
    return path;
}

// Presses the free spin of the wheel shown (refilled, so the wheel can always turn again).
bool Press(Engine::Runtime& runtime, GlimraSceneManager& hub) {
    SpinGameWheelConroller* wheel = ShownWheel(hub);
    if (!wheel || !wheel->FreeButton()) return false;
    TorviGame::GameData::Instance()->profileList[0]->SetSpinGameFreeCount(1000);
    wheel->RefreshBtnStatus();
    wheel->FreeButton()->onClick.Invoke();
    runtime.Step(2);
    return wheel->Turning();
}

// Lets the stopped wheel pay: its prize popup is answered without the ad, the fly-in lands and the
// token counter has counted up (a label redrawn each frame is not a steady frame).
void Settle(Engine::Runtime& runtime, GlimraSceneManager& hub) {
    Engine::Transform* counter = hub.GetTransform()->Find("currency/coin");
    auto* coins = counter ? counter->GetSceneObject()->GetComponent<GlimraCoinDisplay>() : nullptr;
    for (int i = 0; i < 1200; ++i) {
        SpinGameWheelConroller* wheel = ShownWheel(hub);
        if (wheel && !wheel->Busy() && !wheel->IsRolling() && hub.PendingCredits() == 0 && i > 2 &&
            !(coins && coins->Counting()))
            break;
        if (TorviGame::ContextManager::Instance()->Count() > 0) TorviGame::ContextManager::Instance()->Pop();
        runtime.Step();
    }
}

}  // namespace

static void BM_HubWheelAndScratchFrame(benchmark::State& state) {
    std::string error;
    const double bare = BareClearAndSwapSeconds(error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    Game game(Display::HiddenWindow);
    if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
    Engine::Runtime& runtime = game.GetRuntime();
    GlimraSceneManager* hub = OpenHub(runtime, error);
    if (!hub) return state.SkipWithError(error.c_str());
    // No interstitial comes between the spins.
    if (auto* ads = PluginManager::Instance()->GetSceneObject()->GetComponent<Engine::AdMediation>())
        ads->SetFill(Engine::AdFill::Never, 0);
    hub->OnNavigateBtnClick(kHubScratchPage);
    runtime.Step(60);  // the first card is dealt
    ScratchCardItem* card = hub->CurrentScratchCard();
    if (!card || !card->Surface() || card->State() != ScratchCardState::Scratchable)
        return state.SkipWithError("no scratchable card on top");
    hub->OnNavigateBtnClick(kHubSpinGamePage);
    Engine::Transform* scratchPage = hub->GetTransform()->Find("content/scratch");
    scratchPage->GetSceneObject()->SetActive(true);
    scratchPage->SetAsLastSibling();  // drawn over the wheel, and the card takes the pointer
    runtime.Step(2);
    Engine::ScratchSurface* surface = card->Surface();
    const std::vector<glm::vec2> brush = BrushPath(*surface);
    auto brushAt = [&brush](long frame) { return brush[size_t(frame) % brush.size()]; };
    if (!Press(runtime, *hub)) return state.SkipWithError("the wheel does not turn");
    long brushFrame = 0;
    Engine::Input::InjectPointer(Engine::PointerAction::Down, brushAt(brushFrame));
    runtime.Step(3);  // the press reaches the card; pools and caches warm

    std::vector<long> perFrame;
    perFrame.reserve(1 << 16);
    double measured = 0;
    long frames = 0;
    for (auto _ : state) {
        SpinGameWheelConroller* wheel = ShownWheel(*hub);
        if (!wheel || !wheel->Turning() || surface->Progress() > 0.5f) {
            state.PauseTiming();
            Engine::Input::InjectPointer(Engine::PointerAction::Up, brushAt(brushFrame));
            runtime.Step();
            if (surface->Progress() > 0.5f) surface->RestoreAll();  // the card never completes
            if (!wheel || !wheel->Turning()) {
                Settle(runtime, *hub);
                Press(runtime, *hub);
            }
            Engine::Input::InjectPointer(Engine::PointerAction::Down, brushAt(brushFrame));
            runtime.Step(2);
            state.ResumeTiming();
        }
        const long before = HeapAllocations();
        const auto from = Clock::now();
        Engine::Input::InjectPointer(Engine::PointerAction::Move, brushAt(++brushFrame));
        runtime.Step();
        glFinish();
        measured += std::chrono::duration<double>(Clock::now() - from).count();
        ++frames;
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(HeapAllocations() - before);
    }
    Engine::Input::InjectPointer(Engine::PointerAction::Up, brushAt(brushFrame));
    runtime.Step();
    state.counters["vsBareClearAndSwap"] = frames && bare > 0 ? (measured / frames) / bare : 0.0;
    state.counters["bareClearAndSwapMs"] = bare * 1000;
    state.counters["framesWithAllocs"] =
        double(std::count_if(perFrame.begin(), perFrame.end(), [](long n) { return n > 0; }));
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    state.counters["maxFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame.back());
}
BENCHMARK(BM_HubWheelAndScratchFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);
