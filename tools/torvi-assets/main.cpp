// torvi-assets: generates the game's sprites and sounds (procedural art, no third-party files) into
// the data folder, with one manifest per sprite collection and one for the sounds. Output is
// deterministic; files already up to date are left untouched. See README.md.
//
// Exit codes: 0 done; 1 a file could not be written (reasons on standard error); 2 the command line
// was not understood.
#include <cstdlib>
#include <string>

#include "Generator.h"
#include "engine/core/Log.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* kUsageText =
    "usage: torvi-assets --out DIR [--jobs N]\n"
    "--out is the game's data folder (sprites/ and sounds/ are written under it);\n"
    "--jobs is the number of worker threads (default: one per processor, at most 8).\n";

bool ParseCommandLine(int argc, char** argv, TorviAssets::GeneratorOptions& options) {
    for (int i = 1; i < argc; i += 2) {
        std::string name = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[i + 1];
        if (name == "--out") {
            options.outDir = value;
        } else if (name == "--jobs") {
            char* end = nullptr;
            long jobs = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || jobs < 1 || jobs > 64) return false;
            options.workers = int(jobs);
        } else {
            return false;
        }
    }
    return !options.outDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    TorviAssets::GeneratorOptions options;
    if (!ParseCommandLine(argc, argv, options)) {
        Engine::Log::Error(std::string("torvi-assets: command line not understood\n") + kUsageText);
        return kUsage;
    }
    TorviAssets::GeneratorReport report = TorviAssets::Generate(options);
    if (!report.ok) return kFailed;
    Engine::Log::Info("torvi-assets: " + std::to_string(report.sprites) + " sprites, " +
                      std::to_string(report.sounds) + " sounds -> " + options.outDir + " (" +
                      std::to_string(report.written) + " files written, " + std::to_string(report.unchanged) +
                      " up to date)");
    return kDone;
}
