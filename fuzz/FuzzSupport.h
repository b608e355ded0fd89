#pragma once
// FuzzSupport: the set-up the fuzz targets share. Each target calls Fuzz::Start() once from
// LLVMFuzzerInitialize and then hands every input to one parser entry point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

namespace Fuzz {

// The source tree's shipped settings, the fuzz build's data folder, headless, no log echo, and a
// persistent data folder of this process in memory-backed temporary space (removed at exit), so
// the fsync of every record write costs nothing.
void Start();
const std::string& PersistentFolder();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A headless engine set up as the program sets it up (engine systems, the game's component types,
// the start scene), with the preference store open on a file; created on first use.
Engine::Runtime& Game();

// Forgets the log's history after a run, so a long session does not grow without bound.
void EndRun();

}  // namespace Fuzz
