// The shared random source: fixed results for a seed, range ends.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

TEST(Random, TheGeneratorIsTheStandardMersenneTwister) {
    Random::Seed(5489);
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i)
        last = Random::NextUInt();
    EXPECT_EQ(last, 4123659995u);  // the 10000th output every conforming mt19937 gives
}

TEST(Random, ASeedFixesEveryResult) {
    Random::Seed(20240601);
    EXPECT_EQ(Random::CurrentSeed(), 20240601u);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(Random::Range(0, 100000));
    float f = Random::Range(-5.0f, 5.0f);
    float unit = Random::value();

    Random::Seed(20240601);
    for (int expected : ints)
        EXPECT_EQ(Random::Range(0, 100000), expected);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), f);
    EXPECT_EQ(Random::value(), unit);

    // Pinned so a change of the mapping is noticed: saved games and replays depend on it.
    EXPECT_EQ(ints, (std::vector<int>{95, 50488, 41209, 67334, 37009, 10122}));
}

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEndsInEitherOrder) {
    Random::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(2.0f, 1.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
        float u = Random::value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(0.25f, 0.25f), 0.25f);
}
