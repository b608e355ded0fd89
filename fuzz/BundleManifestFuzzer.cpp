// A content bundle's manifest text: its shape, entry paths, sizes, names and version checks; a manifest
// that passes must come back unchanged through its written form.
#include "FuzzSupport.h"
#include "engine/assets/BundleManifest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // What was read must read back the same when written out again.
    if (auto manifest = Engine::ParseBundleManifest(Fuzz::Text(data, size))) {
        auto again = Engine::ParseBundleManifest(Engine::BundleManifestText(*manifest));
        if (!again || Engine::BundleManifestText(*again) != Engine::BundleManifestText(*manifest))
            __builtin_trap();
    }
    Fuzz::EndRun();
    return 0;
}
