#pragma once
// CommandLine: the torvi program's flags. Parse never exits the process; the program decides what
// to print and which exit code to use (2 for a bad command line).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Result.h"

struct ProgramOptions {
    bool headless = false;
    bool drive = false;
    bool hub = false;
    bool help = false;
    bool version = false;
    std::string dataDir;             // persistent data folder; empty: $XDG_DATA_HOME/torvi
    std::string configFile;          // settings overlay; empty: none
    std::string contentDir;          // resources looked up here before the data folder; empty: none
    std::string screenshot;          // write a PNG after the last frame
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset: setting "window.fullscreen"
    std::optional<Engine::LogLevel> logLevel;  // lowest level echoed to standard error
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
};

// The options, or one line naming the bad flag ("torvi: --frames needs a value").
Engine::Result<ProgramOptions> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
