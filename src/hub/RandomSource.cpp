#include "hub/RandomSource.h"

#include "engine/core/Random.h"

float EngineRandom::Value() {
    return Engine::Random::Value();
}

int EngineRandom::Range(int min, int max) {
    return Engine::Random::Range(min, max);
}
