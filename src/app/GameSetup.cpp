#include "app/GameSetup.h"

#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {
// Until the boot sequence exists the program opens on a bare start scene.
void RegisterPlaceholderStart() {
    Engine::Scenes::Register("Start", [](Engine::Scene& scene) { scene.CreateRoot("StartScene"); });
}
}  // namespace

void SetUpGame(Engine::Runtime&, const ProgramOptions&) {
    RegisterPlaceholderStart();
    Engine::Scenes::Load("Start");
    Engine::Scenes::ProcessPendingLoads();  // the first frame already shows the start scene
}

void TearDownGame() {}

void AddGameCommands(Driver&) {}

int RunWindowed(Engine::Runtime&, const ProgramOptions&) {
    Engine::Log::Error("the window mode is not available in this build; use --headless");
    return 1;
}
