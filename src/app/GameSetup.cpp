/*
 * Fills a fresh runtime with the game and empties it again. SetUpGame installs the engine systems,
 * registers the component types and hands the boot plan to the framework before it loads the start
 * scene, so whatever that scene creates finds all three in place. The plan is handed over as
 * functions, so setting it starts no service by itself. TearDownGame goes the other way, with the
 * scenes first and the systems last. AddGameCommands stands apart from both and touches only the
 * driver it is given.
 */
#include "app/GameSetup.h"

#include "app/Driver.h"
#include "arcade/RegisterArcadeComponents.h"
#include "data/GameData.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SceneButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/AudioManager.h"
#include "framework/LTLocalization.h"
#include "framework/TorviGameFramework.h"
#include "hub/games/RegisterHubGameComponents.h"
#include "hub/panel/RegisterHubPanelComponents.h"
#include "hub/popups/RegisterHubPopupComponents.h"
#include "hub/scene/RegisterHubSceneComponents.h"
#include "hub/start/GlimraStartSceneManager.h"
#include "hubgames/RegisterHubGamesComponents.h"
#include "plugins/AttributionHandler.h"
#include "plugins/IapResultManager.h"
#include "plugins/PluginManager.h"
#include "plugins/RateManager.h"
#include "plugins/RegisterPluginComponents.h"
#include "plugins/TorviIAPManager.h"
#include "screens/QuitDialog.h"
#include "screens/RegisterHomeComponents.h"
#include "screens/RegisterScreenComponents.h"
#include "screens/StartSceneManager.h"
#include "service/ServiceBoot.h"
#include "slots/SlotMachineLoader.h"
#include "ui/RegisterUiComponents.h"
#include "ui/RegisterWidgetComponents.h"

// These are declared here rather than in a header, so a changed signature has to be changed here
// by hand too; a mismatch shows up only when the program is linked.
void AddRecordCommands(Driver& driver);
void AddInputCommands(Driver& driver);
void AddViewCommands(Driver& driver);
void AddArcadeCommands(Driver& driver);
void AddPluginCommands(Driver& driver);
void AddServiceCommands(Driver& driver);
void AddScreenCommands(Driver& driver);
void AddBundleCommands(Driver& driver);
void AddHomeCommands(Driver& driver);
void AddHubPopupCommands(Driver& driver);
void AddHubCommands(Driver& driver);
void AddLayoutCommands(Driver& driver);
void AddHubGameCommands(Driver& driver);
void AddSweepsCommands(Driver& driver);
void AddHubPlayCommands(Driver& driver);
void AddWalletCommands(Driver& driver);

namespace {
constexpr const char* kStartScene = "Start";

// The order of installation is part of the behaviour: Http has to be in the world before the
// BundleLoader that reads its bytes in the same frame. RemoveEngineSystems mirrors this list, so a
// system added here needs its removal at the matching place there.
void InstallEngineSystems(Engine::World& world) {
    Engine::Http::Install(world);  // network answers arrive before the game's updates read them
    world.Add<Engine::BundleLoader>(Engine::SystemPhase::Input);  // after the poll: sees this frame's bytes
    Engine::UiSystem::Install(world);
    Engine::Tweens::Install(world);
    Engine::Physics::Install(world);
    Engine::AudioSystem::Start();
}

// The reverse of InstallEngineSystems.
void RemoveEngineSystems(Engine::World& world) {
    Engine::AudioSystem::Stop();
    // Physics and tweens are taken out by the type of their world system, where the UI and Http
    // have an Uninstall of their own.
    world.Remove<Engine::PhysicsWorld>();
    world.Remove<Engine::TweenRunner>();
    Engine::UiSystem::Uninstall(world);
    world.Remove<Engine::BundleLoader>();
    Engine::Http::Uninstall(world);  // requests still in flight end without callbacks
}

// Has to run before the first scene load. A new component type belongs in one of the group
// functions or, like the four at the end, is added singly under its class name without the
// namespace.
void RegisterComponentTypes(Engine::TypeRegistry& types) {
    Engine::RegisterRenderComponents(types);
    Engine::RegisterEngineUiComponents(types);
    Engine::RegisterAudioComponents(types);
    Engine::RegisterPhysicsComponents(types);
    RegisterUiComponents(types);
    RegisterWidgetComponents(types);
    RegisterArcadeComponents(types);
    RegisterPluginComponents(types);
    RegisterScreenComponents(types);
    RegisterHomeComponents(types);
    RegisterHubPopupComponents(types);
    RegisterHubPanelComponents(types);
    RegisterHubSceneComponents(types);
    RegisterHubGameComponents(types);
    RegisterHubGamesComponents(types);
    types.Add<TorviGame::StartSceneManager>("StartSceneManager");
    types.Add<GlimraStartSceneManager>("GlimraStartSceneManager");
    types.Add<Slots::SlotMachineLoader>("SlotMachineLoader");
    types.Add<Engine::SceneButton>("SceneButton");
}

// The boot: the table store first, then the services of phase 2 in their start order.
void PlanBoot() {
    // The loader reports plain success or failure: only the ok flag of GameData's result is passed
    // on, not its error text.
    TorviGame::TorviGameFramework::SetTableLoader(
        {"GameData", [] { return TorviGame::GameData::Instance()->Init().ok; }});
    TorviGame::TorviGameFramework::SetBootServices({
        ServiceBoot::GameClock(),
        ServiceBoot::ClaimTimers(),
        {"PluginManager", [](TorviGame::TorviGameFramework&) { PluginManager::Instance()->Init(); }},
        {"TorviIAPManager", [](TorviGame::TorviGameFramework&) { TorviIAPManager::Instance()->Init(); }},
        {"AudioManager",
         [](TorviGame::TorviGameFramework& host) {
             // This service is a component, so it is put on the framework's own scene object and
             // lives as long as that object does. IapResultManager below is started the same way,
             // while the others are reached through an Instance() or a static call.
             host.GetSceneObject()->AddComponent<TorviGame::AudioManager>();
         }},
        ServiceBoot::NetManager(),
        ServiceBoot::ServerController(),
        {"RateManager", [](TorviGame::TorviGameFramework&) { RateManager::Instance(); }},
        {"IapResultManager",
         [](TorviGame::TorviGameFramework& host) {
             host.GetSceneObject()->AddComponent<IapResultManager>();
         }},
        {"LTLocalization", [](TorviGame::TorviGameFramework&) { TorviGame::LTLocalization::Init(); }},
        {"AttributionHandler", [](TorviGame::TorviGameFramework&) { AttributionHandler::Instance(); }},
    });
}

// The plan is set through static calls and not stored in the runtime, so it doesn't go away with
// the runtime and has to be replaced with empty values.
void ForgetBootPlan() {
    TorviGame::TorviGameFramework::SetBootServices({});
    TorviGame::TorviGameFramework::SetTableLoader({});
}
}  // namespace

void SetUpGame(Engine::Runtime& runtime, const ProgramOptions& options) {
    InstallEngineSystems(runtime.GetWorld());
    RegisterComponentTypes(runtime.Types());
    PlanBoot();
    QuitDialog::Install();
    // `--hub`: the hub's own start scene boots the framework and opens the hub from its bundle.
    Engine::Scenes::Load(options.hub ? GlimraStartSceneManager::kSceneName : kStartScene);
    // Load only queues the scene; without this call the queue would wait for a later point and the
    // first frame could run without the start scene.
    Engine::Scenes::ProcessPendingLoads();  // the first frame already shows the start scene
}

// Every step of SetUpGame undone in reverse. The component types stay registered: they are the
// world's vocabulary and go with it.
void TearDownGame(Engine::Runtime& runtime) {
    Engine::Scenes::UnloadAll();  // the game's objects go while the systems they use still run
    ForgetBootPlan();
    RemoveEngineSystems(runtime.GetWorld());
}

// Expects a driver that is ready to take commands; the window and engine commands are added
// separately by the caller. A new group needs its declaration above and its call here.
void AddGameCommands(Driver& driver) {
    AddInputCommands(driver);
    AddViewCommands(driver);
    AddRecordCommands(driver);
    AddArcadeCommands(driver);
    AddPluginCommands(driver);
    AddServiceCommands(driver);
    AddScreenCommands(driver);
    AddBundleCommands(driver);
    AddHomeCommands(driver);
    AddHubPopupCommands(driver);
    AddHubCommands(driver);
    AddLayoutCommands(driver);
    AddHubGameCommands(driver);
    AddSweepsCommands(driver);
    AddHubPlayCommands(driver);
    AddWalletCommands(driver);
}
