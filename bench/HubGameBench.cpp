// A frame of the hub's spin page while the normal wheel turns: the disc's motion, its 18 cells and
// labels laid out, and heap allocations per frame (none are expected while it turns). The wheel is the
// shipped template over the shipped tables and art, under a minimal stand-in of the hub; each time it
// stops, the payout and the next press happen outside the measured frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "hub/HubHost.h"
#include "hub/games/RegisterHubGameComponents.h"
#include "hub/games/SpinGameWheelConroller.h"
#include "plugins/PluginManager.h"
#include "plugins/RegisterPluginComponents.h"
#include "service/ClaimTimerHelper.h"
#include "service/TimeManager.h"
#include "ui/RegisterUiComponents.h"
#include "ui/UIManager.h"

namespace {

// The hub as far as the wheel asks: cash-out on, credits paid at once, no prize popup (the wheel then
// pays without it, which keeps the rounds short).
class BenchHub : public HubHost {
public:
    bool HaveCashOut() const override { return true; }
    void OnNavigateBtnClick(int) override {}
    int CurrentPage() const override { return kHubSpinGamePage; }
    void ChangeSpinGameMode(bool) override {}
    void GenerateScratchCard() override {}
    // The accessors return references, so both lists are members that live as long as the hub.
    // Nothing here fills them, so the wheel sees empty lists.
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return none_; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override { return noScratch_; }
    // Both fly-ins are coroutines that finish without awaiting anything, so no coin or money
    // animation runs through them.
    Engine::Routine FlyCoin(int) override { co_return; }
    Engine::Routine FlyMoney(float) override { co_return; }
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view) const override { return nullptr; }
    bool LeaderboardReady() const override { return true; }

private:
    std::vector<GlimHomeSpinData*> none_;
    std::vector<GlimScratchData*> noScratch_;
};

// An opened page, or the reason it failed: `wheel` may be used only when `error` is empty. The
// wheel belongs to the runtime's world, so the pointer dangles once `runtime` is reset.
struct SpinPage {
    std::unique_ptr<Engine::Runtime> runtime;
    SpinGameWheelConroller* wheel = nullptr;
    std::string error;
};

// Builds the page in dependency order: paths and runtime, settings, systems and component types,
// the tables, then the scene. Each failure returns early with `error` set, and the caller must
// check it before touching the wheel.
SpinPage OpenSpinPage(const std::filesystem::path& persistent) {
    SpinPage page;
    Engine::Log::SetEchoToStderr(false);
    Engine::App::SetHeadless(true);
    Engine::App::SetDataPath(std::string(TORVI_BUILD_DIR) + "/data");
    std::filesystem::create_directories(persistent);
    Engine::App::SetPersistentDataPath(persistent.string());
    page.runtime = std::make_unique<Engine::Runtime>();
    Engine::Screen::SetSize(540, 960);
    std::string settings, wheelJson;
    // The conditions short-circuit: the settings are read, then parsed, and only then is the wheel
    // template read. One message covers all three failures.
    if (!Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json", settings) ||
        !Engine::Settings::LoadText(settings) ||
        !Engine::Files::ReadText(
            std::string(TORVI_SOURCE_DIR) + "/assets/bundles/gamescene/Hub/Games/SpinWheelNormal.json",
            wheelJson)) {
        page.error = "the build's settings or the wheel template cannot be read";
        return page;
    }
    (void)Engine::Prefs::DeleteAll();
    Engine::World& world = page.runtime->GetWorld();
    Engine::UiSystem::Install(world);
    Engine::Tweens::Install(world);
    // The component types are registered before the template is instantiated below, because the
    // wheel is built from JSON and not by code that names its classes.
    Engine::TypeRegistry& types = page.runtime->Types();
    Engine::RegisterEngineUiComponents(types);
    RegisterUiComponents(types);
    RegisterPluginComponents(types);
    RegisterHubGameComponents(types);
    if (!TorviGame::GameData::Instance()->Init()) {
        page.error = "the table file does not load";
        return page;
    }
    TorviGame::TimeManager::Instance()->Init();
    TorviGame::ClaimTimerHelper::Instance()->Init();
    PluginManager::Instance()->Init();
    Engine::SceneObject* root = Engine::SceneObject::Create("Hub", nullptr, Engine::TransformKind::Rect);
    root->AddComponent<Engine::Canvas>();
    BenchHub* hub = root->AddComponent<BenchHub>();
    // A template that does not parse, an object that is not created and a missing wheel component
    // all end as a null `page.wheel`, so the single check below catches each of them.
    auto wheelTemplate = Engine::Template::Parse(wheelJson, "Hub/Games/SpinWheelNormal");
    Engine::SceneObject* wheel =
        wheelTemplate ? Engine::Instantiate(*wheelTemplate, root->GetTransform()) : nullptr;
    page.wheel = wheel ? wheel->GetComponent<SpinGameWheelConroller>() : nullptr;
    if (!page.wheel) {
        page.error = "the wheel template does not build";
        return page;
    }
    page.wheel->Init(*hub);
    page.runtime->Step(240);  // the ad units have loaded
    return page;
}

// Presses the free spin (refilled) and lets the turn get going.
void Press(SpinPage& page) {
    TorviGame::GameData::Instance()->profileList[0]->SetSpinGameFreeCount(1000);
    // The refresh comes between the refill and the click, so the button's state already reflects
    // the new count when its handler runs.
    page.wheel->RefreshBtnStatus();
    page.wheel->FreeButton()->onClick.Invoke();
    page.runtime->Step(2);
}

}  // namespace

// Times single steps of the runtime and, beside that, counts heap allocations for the frames that
// end with the wheel still turning. Restarting a stopped wheel happens with the timer paused.
static void BM_HubWheelTurningFrame(benchmark::State& state) {
    const auto persistent = std::filesystem::temp_directory_path() / "torvi-bench-hubgame";
    // The folder name is the same in every run, so whatever an interrupted run left there is
    // cleared first.
    std::filesystem::remove_all(persistent);
    SpinPage page = OpenSpinPage(persistent);
    if (!page.error.empty()) return state.SkipWithError(page.error.c_str());
    Press(page);
    std::vector<long> perFrame;
    // Room for 65536 samples is taken up front and the loop stops recording at that capacity, so
    // storing a sample never allocates.
    perFrame.reserve(1 << 16);
    int turningFrames = 0;
    for (auto _ : state) {
        if (!page.wheel->IsRolling()) {
            state.PauseTiming();
            while (page.wheel->Busy()) page.runtime->Step();  // the stop's pause and the payout
            Press(page);
            state.ResumeTiming();
        }
        const long before = HeapAllocations();
        page.runtime->Step();
        // Read after the step: the frame in which the wheel stops is still timed, but its
        // allocations are not recorded and it does not count as a turning frame.
        const bool stillTurning = page.wheel->Turning();
        if (stillTurning && perFrame.size() < perFrame.capacity())
            perFrame.push_back(HeapAllocations() - before);
        turningFrames += stillTurning;
    }
    state.counters["framesWithAllocs"] =
        double(std::count_if(perFrame.begin(), perFrame.end(), [](long n) { return n > 0; }));
    // Sorting puts the median in the middle and the maximum at the back. With 1200 samples the
    // median is element 600, the upper of the two middle ones.
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["medianFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame[perFrame.size() / 2]);
    state.counters["maxFrameAllocs"] = perFrame.empty() ? 0.0 : double(perFrame.back());
    state.counters["turningFrames"] = turningFrames;
    // The runtime is destroyed before its data folder is deleted, so the game is no longer running
    // on files that vanish.
    page.runtime.reset();
    std::filesystem::remove_all(persistent);
}
BENCHMARK(BM_HubWheelTurningFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
