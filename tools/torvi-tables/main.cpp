// torvi-tables: compiles the tab-separated table sources into the encrypted table file the game
// loads, and decrypts a table file back into its plain text for inspection. See README.md.
//
// Exit codes: 0 done; 1 the sources, the settings or the file were refused (reasons on standard
// error); 2 the command line was not understood.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TableCompiler.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/tables/TableFile.h"

namespace {

using Engine::Log;

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;
// Caps the individual problems printed; the closing summary still gives the full count.
constexpr size_t kProblemsShown = 50;

const char* kUsageText =
    "usage:\n"
    "  torvi-tables compile [--config FILE] --sources DIR --out FILE\n"
    "  torvi-tables decrypt [--config FILE] --in FILE\n"
    "--config names the settings file holding \"tables.dataKey\" (default config/settings.json).\n";

// Holds the arguments as typed; whether the command exists and its options fit is decided later by
// IsValidCommand.
struct CommandLine {
    std::string command;
    std::map<std::string, std::string> options;  // "--sources" -> "assets/tables"
};

// Checks only the shape of the line: a command, then pairs of option and value. On false, line may
// be partly filled and should not be used.
bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
    if (argc < 2) return false;
    line.command = argv[1];
    // Steps by two because each option takes exactly one value; there are no bare switches.
    for (int i = 2; i < argc; i += 2) {
        std::string name = argv[i];
        // rfind with position 0 matches only at the start, making it a prefix test. The second
        // condition refuses a final option with no value before argv[i + 1] is read.
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        // A repeated option overwrites the earlier value, so the last one wins.
        line.options[name] = argv[i + 1];
    }
    return true;
}

// The options each command takes besides --config; all of them are required.
const std::map<std::string, std::vector<std::string>> kCommandOptions = {
    {"compile", {"--sources", "--out"}},
    {"decrypt", {"--in"}},
};

// Requires every option of the command and refuses those it does not take, so "decrypt --in a
// --out b" fails. Compile and Decrypt rely on this when they dereference their lookups unchecked.
bool IsValidCommand(const CommandLine& line) {
    auto command = kCommandOptions.find(line.command);
    if (command == kCommandOptions.end()) return false;
    for (const std::string& option : command->second)
        if (!line.options.count(option)) return false;
    for (const auto& [option, value] : line.options)
        if (option != "--config" &&
            std::find(command->second.begin(), command->second.end(), option) == command->second.end())
            return false;
    return true;
}

Engine::Result<std::string> ReadDataKey(const std::string& configFile) {
    TRY(Engine::Settings::Load(configFile, ""));
    std::string key;
    try {
        key = Engine::Settings::GetString("tables.dataKey");
    } catch (const Engine::SettingError& e) {
        return Engine::Fail(e.what());
    }
    bool ascii = true;
    for (char c : key) ascii = ascii && c > 0x20 && c < 0x7f;
    if (key.size() != 32 || !ascii)
        return Engine::Fail("setting \"tables.dataKey\" in " + configFile +
                            " must be 32 printable ASCII characters (the AES-256 key)");
    return key;
}

// With 53 problems it prints the first 50, then "... and 3 more", then a summary naming all 53;
// with exactly 50 the middle line is left out.
void ReportProblems(const TorviTables::Problems& problems, const std::string& sourcesDir) {
    const auto& all = problems.All();
    for (size_t i = 0; i < all.size() && i < kProblemsShown; ++i) Log::Error(all[i].ToString());
    if (all.size() > kProblemsShown)
        Log::Error("... and " + std::to_string(all.size() - kProblemsShown) + " more");
    Log::Error("torvi-tables: " + std::to_string(all.size()) + " problem(s) in " + sourcesDir +
               "; no table file written");
}

int Compile(const CommandLine& line, const std::string& key) {
    auto sources = line.options.find("--sources");
    auto out = line.options.find("--out");

    TorviTables::Problems problems;
    Engine::Result<TorviTables::CompiledTables> compiled =
        TorviTables::CompileSources(sources->second, problems);
    if (!compiled) {
        ReportProblems(problems, sources->second);
        return kRefused;
    }
    Engine::Result<std::string> fileText = Engine::TableFile::Encode(key, compiled->plainText);
    if (!fileText) {
        Log::Error("torvi-tables: " + fileText.error);
        return kRefused;
    }
    Engine::Result<> written = Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(out->second));
    if (written) written = Engine::Files::WriteAtomically(out->second, *fileText);
    if (!written) {
        Log::Error("torvi-tables: " + written.error);
        return kRefused;
    }
    size_t rows = 0;
    for (size_t count : compiled->rowCounts) rows += count;
    Log::Info("torvi-tables: " + std::to_string(compiled->rowCounts.size()) + " sections, " +
              std::to_string(rows) + " rows -> " + out->second);
    return kDone;
}

int Decrypt(const CommandLine& line, const std::string& key) {
    auto in = line.options.find("--in");
    std::string fileText;
    Engine::Result<> read = Engine::Files::ReadText(in->second, fileText);
    Engine::Result<std::string> plainText = read ? Engine::TableFile::Decode(key, fileText)
                                                 : Engine::Result<std::string>(Engine::Fail(read.error));
    if (!plainText) {
        Log::Error("torvi-tables: " + in->second + ": " + plainText.error);
        return kRefused;
    }
    std::fwrite(plainText->data(), 1, plainText->size(), stdout);
    return std::fflush(stdout) == 0 ? kDone : kRefused;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!ParseCommandLine(argc, argv, line) || !IsValidCommand(line)) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    auto config = line.options.find("--config");
    const bool defaultConfig = config == line.options.end();
    Engine::Result<std::string> key = ReadDataKey(defaultConfig ? "config/settings.json" : config->second);
    if (!key) {
        // The default is relative to the current folder, so say how to run from anywhere else.
        Log::Error("torvi-tables: " + key.error +
                   (defaultConfig ? " (run from the source folder, or give --config FILE)" : ""));
        return kRefused;
    }

    int code = line.command == "compile" ? Compile(line, *key) : Decrypt(line, *key);
    if (code == kUsage) std::fputs(kUsageText, stderr);
    return code;
}
