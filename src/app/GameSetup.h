#pragma once
// GameSetup: what the program adds to a fresh engine before the first frame — the engine systems,
// every game folder's component types, the boot plan, the start scene — and the game's driver
// commands. TearDownGame undoes SetUpGame step by step, in reverse.
#include "app/CommandLine.h"

namespace Engine {
class Runtime;
}
class Driver;

void SetUpGame(Engine::Runtime& runtime, const ProgramOptions& options);
void TearDownGame(Engine::Runtime& runtime);
void AddGameCommands(Driver& driver);
