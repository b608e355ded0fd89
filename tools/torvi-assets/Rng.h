#pragma once
// Rng: the generator's own small random source. Every picture and sound seeds one from its name, so
// the output is the same on every run and does not depend on the order in which workers pick jobs.
#include <cstdint>
#include <string_view>

namespace TorviAssets {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name) : state_(Hash(name)) {}

    // splitmix64: tiny, fast and well mixed, enough for decoration.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A real in [0, 1).
    float Unit() { return float(Next() >> 40) / float(1ull << 24); }
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max) { return max <= min ? min : min + int(Next() % uint64_t(max - min)); }

    // FNV-1a of a name.
    static uint64_t Hash(std::string_view text) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace TorviAssets
