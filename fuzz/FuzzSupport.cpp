/*
 * Gives the fuzz targets a headless process with a temporary folder as persistent data, and one
 * game world built when first asked for. Start must come first, since it sets the folder path that
 * Game and PersistentFolder read. That world then serves every later input, so what one input
 * changes in it can affect the next.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/GameSetup.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace Fuzz {
namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
}

std::string MakeFolder() {
    std::string base = std::filesystem::is_directory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/torvi-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the path of the folder it
    // created.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

}  // namespace

void Start() {
    Engine::Log::SetEchoToStderr(false);
    Engine::Result<> loaded = Engine::Settings::Load(TORVI_SOURCE_DIR "/config/settings.json", "");
    if (!loaded) throw std::runtime_error("shipped settings: " + loaded.error);
    Folder() = MakeFolder();
    // Registered after the first Folder() call, so at exit it runs before that static string is
    // destroyed and can still read the path.
    std::atexit(RemoveFolder);
    Engine::App::SetDataPath(TORVI_BUILD_DIR "/data");
    Engine::App::SetPersistentDataPath(Folder());
    Engine::App::SetHeadless(true);
}

const std::string& PersistentFolder() {
    return Folder();
}

Engine::Runtime& Game() {
    // Never destroyed: libFuzzer ends with exit(), when engine registries kept in function-local
    // statics may already be gone; tearing the world down then would touch freed memory.
    static Engine::Runtime* runtime = nullptr;
    if (!runtime) {
        runtime = std::make_unique<Engine::Runtime>().release();
        (void)Engine::Prefs::Open(Engine::Files::Join(Folder(), Engine::Prefs::kFileName));
        Engine::Platform::StartHeadless(runtime->GetWorld());
        ProgramOptions options;
        options.headless = true;
        SetUpGame(*runtime, options);
    }
    return *runtime;
}

// Keeps log entries and a quit request from carrying over into the next input; the world itself is
// not reset.
void EndRun() {
    Engine::Log::Clear();
    Engine::App::ResetQuit();
}

}  // namespace Fuzz
