// A scene file: loaded by name from the data folder as a scene switch does, replacing the active
// scene of the running game. Each process writes its own file name, so runs in parallel do not meet.
#include <unistd.h>

#include <string>

#include "FuzzSupport.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"

namespace {
std::string sceneName;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    Fuzz::Game();
    sceneName = "FuzzInput-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Engine::App::DataPath() + "/scenes/" + sceneName + ".json";
    if (!Engine::Files::WriteAtomically(file, std::string(Fuzz::Text(data, size)))) return 0;
    Engine::Scenes::Load(sceneName);
    Engine::Scenes::ProcessPendingLoads();
    (void)Engine::Files::Remove(file);
    Fuzz::EndRun();
    return 0;
}
