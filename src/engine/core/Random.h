#pragma once
// Random: the one seedable uniform generator every draw of the game uses.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // A real in [0, 1], both ends included.
    static float Value();
    // An integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A real in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace Engine
