/*
 * Draws uniform numbers from one Mersenne Twister, which is seeded from the random device on first
 * use until Seed restarts it.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, steps);
    return float(d(Generator())) / float(steps);
}

int Random::Range(int min, int max) {
    // Also keeps max - 1 from dropping below min, which the distribution forbids; Range(0, 3)
    // yields 0, 1 or 2.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Engine
