// A content bundle (zip) as a download brings it: checked against the version its own manifest
// claims, so inputs with a self-consistent manifest reach the entry checks, and unpacked when it
// passes. Every fault must be a refusal; nothing may land outside the unpack folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/assets/ContentBundle.h"
#include "engine/io/Files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = Fuzz::Text(data, size);
    Engine::Result<Engine::BundleManifest> manifest = Engine::ContentBundle::PeekManifest(bytes);
    if (manifest) {
        if (auto bundle = Engine::ContentBundle::FromBytes(bytes, manifest->version)) {
            std::string folder = Engine::Files::Join(Fuzz::PersistentFolder(), "bundle-unpack");
            (void)bundle->Unpack(folder);
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    }
    Fuzz::EndRun();
    return 0;
}
