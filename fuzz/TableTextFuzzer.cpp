// The table file's decrypted text: sections split at tab, back-quote, tab; rows of tab-separated
// cells read into every table. Random bytes rarely decrypt, so this reaches what TableFileFuzzer
// seldom does.
#include "FuzzSupport.h"
#include "data/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TorviGame::GameData tables;
    (void)tables.ReadTables(Fuzz::Text(data, size));
    Fuzz::EndRun();
    return 0;
}
