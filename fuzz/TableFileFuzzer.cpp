// The table file as the game reads it: Base64, then AES under the shipped key, then sections and rows.
// Random bytes rarely decrypt, so TableTextFuzzer reaches the sections and rows from plain text.
#include <filesystem>

#include "FuzzSupport.h"
#include "data/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TorviGame::GameData tables;
    (void)tables.InitFromTableFile(Fuzz::Text(data, size));
    std::filesystem::remove_all(Fuzz::PersistentFolder() + "/json");  // every run starts fresh
    Fuzz::EndRun();
    return 0;
}
