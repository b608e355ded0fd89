#pragma once
// BenchGame: the real game set up in-process from the build's data, as the program does, for the
// benchmark programs; and the count of heap allocations of the whole benchmark program, which the
// steady-frame cases read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class Runtime;
}

// Heap allocations made by the program so far (every operator new).
long HeapAllocations();

enum class Display { Headless, HiddenWindow };

// The game, running frames until a level plays.
class Game {
public:
    explicit Game(Display display);
    ~Game();
    const std::string& Error() const { return error_; }
    Engine::Runtime& GetRuntime() { return *runtime_; }

    bool WaitForLevel();
    // Keeps a level going: holds the screen, and starts a new level when one is finished.
    void KeepPlaying(benchmark::State& state);

private:
    std::unique_ptr<Engine::Runtime> runtime_;
    std::filesystem::path persistent_;
    std::string error_;
};
