#include "app/GameSetup.h"

#include "app/Driver.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/render/RenderComponents.h"

namespace {
// Until the boot sequence exists the program opens on a bare start scene.
void RegisterPlaceholderStart() {
    Engine::Scenes::Register("Start", [](Engine::Scene& scene) { scene.CreateRoot("StartScene"); });
}

void InstallEngineSystems(Engine::World& world) {
    // Network answers are handed out at the start of the frame, before the game's updates read them.
    world.AddSystem(Engine::SystemPhase::Input, "http", [] { Engine::Http::Poll(); });
}

void RegisterComponentTypes(Engine::TypeRegistry& types) {
    Engine::RegisterRenderComponents(types);
}
}  // namespace

void SetUpGame(Engine::Runtime& runtime, const ProgramOptions&) {
    InstallEngineSystems(runtime.GetWorld());
    RegisterComponentTypes(runtime.Types());
    RegisterPlaceholderStart();
    Engine::Scenes::Load("Start");
    Engine::Scenes::ProcessPendingLoads();  // the first frame already shows the start scene
}

void TearDownGame() {}

void AddGameCommands(Driver&) {}
