#pragma once
// Random sources for the hub's outcome tests. ScriptedRandom hands out a fixed list of draws and fails
// the test when a draw of another kind, with other bounds, or beyond the script is asked for, so a test
// pins the exact order of draws. SeededRandom is a private generator for many-seed invariants.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "hub/RandomSource.h"

class ScriptedRandom : public RandomSource {
public:
    struct Draw {
        bool integer = false;
        float real = 0;                    // a Value() draw
        int min = 0, max = 0, result = 0;  // a Range(min, max) draw
    };
    static Draw Real(float value) { return {false, value, 0, 0, 0}; }
    static Draw Int(int min, int max, int result) { return {true, 0, min, max, result}; }
    // Range(0, i) draws of the list shuffle that leave a list of `length` as it is.
    static std::vector<Draw> KeepOrder(int length) {
        std::vector<Draw> draws;
        for (int i = length; i > 0; --i) draws.push_back(Int(0, i, i - 1));
        return draws;
    }

    ScriptedRandom(std::initializer_list<std::vector<Draw>> parts) {
        for (const auto& part : parts) draws.insert(draws.end(), part.begin(), part.end());
    }

    float Value() override {
        const Draw* draw = Next("Value()");
        if (draw && draw->integer) ADD_FAILURE() << "draw " << used << ": Value() where Range was scripted";
        return draw && !draw->integer ? draw->real : 0.0f;
    }
    int Range(int min, int max) override {
        const Draw* draw = Next("Range(" + std::to_string(min) + ", " + std::to_string(max) + ")");
        if (!draw) return min;
        if (!draw->integer) {
            ADD_FAILURE() << "draw " << used << ": Range(" << min << ", " << max
                          << ") where Value() was scripted";
            return min;
        }
        EXPECT_EQ(draw->min, min) << "draw " << used;
        EXPECT_EQ(draw->max, max) << "draw " << used;
        return draw->result;
    }
    // Every scripted draw was made.
    bool Finished() const { return used == draws.size(); }
    size_t Used() const { return used; }

private:
    const Draw* Next(const std::string& what) {
        if (used == draws.size()) {
            ADD_FAILURE() << "unscripted draw " << used << ": " << what;
            return nullptr;
        }
        return &draws[used++];
    }

    std::vector<Draw> draws;
    size_t used = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : generator(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator); }
    int Range(int min, int max) override {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(generator);
    }

private:
    std::mt19937 generator;
};
