#include "app/Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameSetup.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screenshot.h"

namespace {

std::string ExecutableDir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    buffer[n] = '\0';
    return Engine::Files::DirectoryOf(buffer);
}

std::string DefaultPersistentDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Engine::Files::Join(xdg, "torvi");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Engine::Files::Join(home, ".local/share/torvi");
    return ".torvi";
}

// Settings, paths and the seed: everything the engine needs before its first frame.
bool Configure(const ProgramOptions& options) {
    std::string exeDir = ExecutableDir();
    Engine::Result<> loaded =
        Engine::Settings::Load(Engine::Files::Join(exeDir, "config/settings.json"), options.configFile);
    if (!loaded) {
        std::fprintf(stderr, "torvi: %s\n", loaded.error.c_str());
        return false;
    }
    Engine::App::SetDataPath(Engine::Files::Join(exeDir, "data"));
    std::string persistent = options.dataDir.empty() ? DefaultPersistentDir() : options.dataDir;
    if (Engine::Result<> made = Engine::Files::CreateDirectories(persistent); !made) {
        std::fprintf(stderr, "torvi: cannot use the data folder: %s\n", made.error.c_str());
        return false;
    }
    Engine::App::SetPersistentDataPath(persistent);
    Engine::App::SetHeadless(options.headless);
    Engine::Random::Seed(options.seed ? static_cast<uint32_t>(*options.seed)
                                      : static_cast<uint32_t>(Engine::Clock::NowMilliseconds()));
    return true;
}

// Frames until --frames is reached or the game quits: fixed 1/60 s headless, paced in a window.
int RunFrames(Engine::Runtime& runtime, const ProgramOptions& options) {
    for (int64_t frame = 0; !Engine::App::QuitRequested() && (!options.frames || frame < *options.frames);
         ++frame)
        runtime.GetWorld().Frame(Engine::Platform::NextFrameDelta());
    return Engine::App::ExitCode();
}

bool StartPlatform(Engine::Runtime& runtime, const ProgramOptions& options) {
    if (options.headless) {
        Engine::Platform::StartHeadless(runtime.GetWorld());
        return true;
    }
    Engine::Result<> started = Engine::Platform::StartWindowed(runtime.GetWorld());
    if (!started) std::fprintf(stderr, "torvi: %s\n", started.error.c_str());
    return started.ok;
}

int Run(const ProgramOptions& options) {
    Engine::Runtime runtime;
    Engine::Result<> prefs =
        Engine::Prefs::Open(Engine::Files::Join(Engine::App::PersistentDataPath(), "prefs.sqlite"));
    if (!prefs) Engine::Log::Error("preferences unavailable: " + prefs.error);
    if (!StartPlatform(runtime, options)) return 1;
    SetUpGame(runtime, options);
    int code = 0;
    if (options.drive) {
        Driver driver(runtime);
        AddEngineCommands(driver);
        AddGameCommands(driver);
        code = driver.Run(std::cin, std::cout);
    } else {
        code = RunFrames(runtime, options);
    }
    if (!options.screenshot.empty()) {
        Engine::Result<> shot = Engine::Screenshot::Capture(options.screenshot);
        if (!shot) {
            std::fprintf(stderr, "torvi: screenshot failed: %s\n", shot.error.c_str());
            code = code ? code : 1;
        }
    }
    TearDownGame();
    Engine::Platform::Stop();
    Engine::Prefs::Close();
    return code;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const ProgramOptions& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!Configure(options)) return 1;
    if (options.version) {
        std::printf("torvi %s\n", Engine::App::Version().c_str());
        return 0;
    }
    try {
        return Run(options);
    } catch (const Engine::SettingError& e) {
        std::fprintf(stderr, "torvi: %s\n", e.what());
        return 1;
    }
}
