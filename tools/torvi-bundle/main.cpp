// torvi-bundle: packs content bundles and writes their versions into the shipped settings.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "BundlePacker.h"

namespace {
constexpr const char* kUsage =
    "usage: torvi-bundle pack --name NAME --in FOLDER --out FILE [--settings-in FILE --settings-out FILE "
    "--hash-key KEY]\n"
    "Packs FOLDER into the bundle FILE and prints its version. With the settings options it also copies\n"
    "the settings file, setting KEY (for example content.hubBundleHash) to the version.\n"
    "Exit codes: 0 done, 1 packing failed, 2 bad command line.\n";

// An option not in this list is refused rather than ignored, so a misspelt one is not silently lost.
const std::set<std::string> kOptions = {"name", "in", "out", "settings-in", "settings-out", "hash-key"};

// Reads name and value pairs from the third argument on, so "--name hub" is stored as "name" with
// the value "hub". A repeated option keeps its last value.
bool ReadOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
    for (int i = 2; i < argc; i += 2) {
        std::string key = argv[i];
        // The prefix test runs first so that substr(2) has two characters to drop, and the count
        // test guards the reading of the value below.
        if (key.rfind("--", 0) != 0 || i + 1 >= argc || !kOptions.count(key.substr(2))) return false;
        options[key.substr(2)] = argv[i + 1];
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (argc < 2 || std::string(argv[1]) != "pack" || !ReadOptions(argc, argv, options) ||
        !options.count("name") || !options.count("in") || !options.count("out")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The three settings options go together. Giving just some of them is refused before Pack
    // runs, so a bad command line writes no bundle.
    bool stamping =
        options.count("settings-in") || options.count("settings-out") || options.count("hash-key");
    if (stamping &&
        !(options.count("settings-in") && options.count("settings-out") && options.count("hash-key"))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto manifest = TorviBundle::Pack(options["name"], options["in"], options["out"]);
    if (!manifest) {
        std::fprintf(stderr, "torvi-bundle: %s\n", manifest.error.c_str());
        return 1;
    }
    if (stamping) {
        // The bundle is already in place by now; if stamping fails it stays there, and the exit
        // code is 1.
        auto stamped = TorviBundle::StampSetting(options["settings-in"], options["settings-out"],
                                                 options["hash-key"], manifest->version);
        if (!stamped) {
            std::fprintf(stderr, "torvi-bundle: %s\n", stamped.error.c_str());
            return 1;
        }
    }
    // Standard output carries the version alone, with errors going to standard error, so a script
    // can capture it directly.
    std::printf("%s\n", manifest->version.c_str());
    return 0;
}
