// The storage snapshot the game service hands back: its outer array of quoted strings, then each
// table's part applied to the shipped tables' rows through their saving setters.
#include <stdexcept>

#include "FuzzSupport.h"
#include "data/GameData.h"
#include "engine/core/Runtime.h"

namespace {
TorviGame::GameData* tables = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    static Engine::Runtime runtime;  // the table store and its records live in a running world
    static TorviGame::GameData shipped;
    if (!shipped.Init()) throw std::runtime_error("the fuzz build's table file does not load");
    tables = &shipped;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)tables->WriteStorageJson(Fuzz::Text(data, size));
    Fuzz::EndRun();
    return 0;
}
