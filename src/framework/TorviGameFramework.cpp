#include "framework/TorviGameFramework.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "framework/TorviGameData.h"

namespace TorviGame {
namespace {
// What the program planned for the boot, and the host once it exists; set before the host is made,
// so it belongs to the world rather than to the host.
struct BootPlan : Engine::WorldSystem {
    std::vector<BootService> services;
    BootStep tableLoader;
    std::function<void()> backKeyHandler;
    Engine::Ref<TorviGameFramework> host;
};
BootPlan& Plan() {
    return Engine::World::Running().Need<BootPlan>();
}
std::vector<BootService>& Services() {
    return Plan().services;
}
BootStep& TableLoader() {
    return Plan().tableLoader;
}
std::function<void()>& BackKeyHandler() {
    return Plan().backKeyHandler;
}
constexpr const char* kBootUpTimesKey = "boot_up_times";
constexpr const char* kAllowRateUsKey = "allow_rate_us";
}  // namespace

TorviGameFramework* TorviGameFramework::Instance() {
    BootPlan& plan = Plan();
    if (plan.host) return plan.host.Get();
    Engine::SceneObject* host = Engine::SceneObject::Create("TorviFramework");
    Engine::Scenes::DontDestroyOnLoad(host);
    Engine::App::SetTargetFrameRate(60);
    Engine::App::SetScreenSleepTimeout(Engine::SleepTimeout::NeverSleep);
    plan.host = host->AddComponent<TorviGameFramework>();
    return plan.host.Get();
}

void TorviGameFramework::OnDestroy() {
    if (BootPlan* plan = Engine::World::Find<BootPlan>(); plan && plan->host.Get() == this)
        plan->host.Reset();
}

void TorviGameFramework::SetBootServices(std::vector<BootService> services) {
    Services() = std::move(services);
}
void TorviGameFramework::SetTableLoader(BootStep loader) {
    TableLoader() = std::move(loader);
}
void TorviGameFramework::SetBackKeyHandler(std::function<void()> handler) {
    BackKeyHandler() = std::move(handler);
}

void TorviGameFramework::Init(std::function<void()> finishCallback) {
    StartRoutine(Boot(std::move(finishCallback)));
    bootUpTimes = Engine::Prefs::GetInt(kBootUpTimesKey, 0) + 1;
    // A change that is not stored was logged by Prefs or reported at start; the session goes on with it.
    (void)Engine::Prefs::SetInt(kBootUpTimesKey, bootUpTimes);
}

Engine::Routine TorviGameFramework::Boot(std::function<void()> finishCallback) {
    // Phase 1: the table store and the settings asset. Each logs its own error when it fails.
    if (TableLoader().run && !TableLoader().run()) co_return;
    TorviGameData* settings = TorviGameData::Instance();
    if (!settings || !settings->Init()) co_return;
    // The time service takes one frame to come up.
    co_await Engine::NextFrame();

    // Phase 2: the services in their start order, then the caller.
    for (const auto& service : Services()) {
        Engine::Log::Info("boot: starting " + service.name);
        service.start(*this);
    }
    // Set before the callback, so code run from it already sees BootFinished as true.
    bootFinished = true;
    if (finishCallback) finishCallback();
}

bool TorviGameFramework::AllowRateUsPopup() const {
    // A missing preference counts as allowed. Before Init, bootUpTimes is 0 and the answer is
    // false.
    return Engine::Prefs::GetInt(kAllowRateUsKey, 1) == 1 && bootUpTimes > 9;
}

void TorviGameFramework::SetAllowRateUsPopup(bool allow) {
    (void)Engine::Prefs::SetInt(kAllowRateUsKey, allow ? 1 : 0);  // not stored: logged by Prefs
}

void TorviGameFramework::Update() {
    // Calling an empty std::function would throw, hence the test of the handler.
    if (Engine::Input::KeyDown(Engine::Key::Back) && BackKeyHandler()) BackKeyHandler()();
}

}  // namespace TorviGame
