// The table file's plain text (sections split at tab, back-quote, tab; rows of tab-separated cells),
// encrypted here with the shipped key so every input reaches the section and row readers.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "data/GameData.h"
#include "engine/crypto/Crypto.h"
#include "framework/Utility.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string cipher;
    if (!Engine::Crypto::AesEcbEncrypt(TorviGame::Utility::DataKey(), Fuzz::Text(data, size), cipher))
        return 0;
    TorviGame::GameData tables;
    tables.InitFromTableFile(Engine::Crypto::Base64Encode(cipher));
    std::filesystem::remove_all(Fuzz::PersistentFolder() + "/json");  // every run starts fresh
    Fuzz::EndRun();
    return 0;
}
