/*
 * Checks the limits of the random draws and that a seed makes them repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using Engine::Random;

// Range(3, 7) can give 3, 4, 5 or 6, hence four distinct values. When the upper limit is not above
// the lower one, the lower is returned. Value may reach both 0 and 1.
TEST(RandomTest, IntegersStayInMinToMaxExclusiveAndRealsInZeroToOne) {
    Random::Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u) << "every value of the range comes up";
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}
