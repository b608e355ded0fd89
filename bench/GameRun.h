#pragma once
// GameRun: the game as the program starts it (settings, data folders, platform, start scene), inside
// the benchmark program, so that a benchmark can step its frames and look at one of them closely.
// The persistent data folder is a fresh temporary one, filled by a first boot before measuring.
// Used only by the helper modes of BenchMain.cpp, which run in their own processes.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace Bench {

enum class RunMode { Headless, Windowed };

class GameRun {
public:
    // Boots the game in `mode`; Ok() tells whether it came up (a window needs a display).
    explicit GameRun(RunMode mode);
    ~GameRun();
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    Engine::Runtime& GetRuntime() { return *runtime_; }
    void Frames(int count);

private:
    std::string folder_;
    std::unique_ptr<Engine::Runtime> runtime_;
    bool ok_ = false;
    std::string error_;
};

// A temporary folder for the game's persistent data (removed by the caller).
std::string MakeTempFolder(const char* tag);

}  // namespace Bench
