#pragma once
// Generator: makes every asset of the catalog into the output folder, spread over worker threads,
// and then writes the manifests. Each recipe is independent and seeded from its own name, so the
// result does not depend on the number of workers.
#include <string>

namespace TorviAssets {

struct GeneratorOptions {
    std::string outDir;  // the game's data folder (build/data)
    int workers = 0;     // 0: one per processor, at most 8
};

struct GeneratorReport {
    int sprites = 0;
    int sounds = 0;
    int written = 0;    // files that were missing or changed
    int unchanged = 0;  // files already up to date
    bool ok = true;     // false when a file could not be written (the errors were logged)
};

GeneratorReport Generate(const GeneratorOptions& options);

}  // namespace TorviAssets
