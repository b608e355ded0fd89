#pragma once
// RandomSource: where the hub's games take their random draws from. The game plays on EngineRandom (the
// engine's one seedable generator); tests hand in a scripted source so that every draw, and the order
// the draws are made in, is visible. The outcome functions document the draws they make, in order.
#include <utility>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A real in [0, 1], both ends included.
    virtual float Value() = 0;
    // An integer in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
};

// The engine's generator (Engine::Random), seeded where the engine is.
class EngineRandom final : public RandomSource {
public:
    float Value() override;
    int Range(int min, int max) override;
};

// Shuffles a random-access list in place, every order equally likely: for i from the length down to 1,
// draw j = Range(0, i) and swap the elements at i - 1 and j (the game's list shuffle, over `random`).
template <typename List>
void ShuffleList(RandomSource& random, List& list) {
    using std::swap;
    int i = static_cast<int>(list.size());
    while (i > 0) {
        const int j = random.Range(0, i);
        --i;
        swap(list[i], list[j]);
    }
}
