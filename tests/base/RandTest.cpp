// Percent rolls, weighted picks and the percent formulas, in single precision as the rules expect.
#include "base/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "base/Util.h"
#include "engine/Random.h"

namespace {

// A roll runs from 0 to 99999 and succeeds when it is below the percent times 1000, floored.
struct RollCase {
    float percent;
    int roll;
    bool success;
};

// 33.3 percent gives the threshold 33300, so 33299 succeeds and 33300 fails. 0.0005 gives 0.5,
// floored to 0, so not even roll 0 succeeds. Values below 0 or above 100 simply fail or succeed
// for the rolls listed.
TEST(PercentRoll, ThresholdIsFlooredInFloat) {
    // 0.7, 2.3 and 9.95 lose a point when the threshold is taken in double.
    const RollCase cases[] = {
        {0.7f, 699, true},  {0.7f, 700, false},  {33.3f, 33299, true},  {33.3f, 33300, false},
        {2.3f, 2299, true}, {2.3f, 2300, false}, {9.95f, 9949, true},   {9.95f, 9950, false},
        {0.001f, 0, true},  {0.001f, 1, false},  {0.0005f, 0, false},   {100.0f, 99999, true},
        {0.0f, 0, false},   {-5.0f, 0, false},   {150.0f, 99999, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionMethods::IsSuccessRoll(c.percent, c.roll), c.success)
            << "percent " << c.percent << " roll " << c.roll;
    }
}

TEST(PercentRoll, DrawsCoverTheWholeRange) {
    // The fixed seed makes the draws repeat from run to run.
    engine::Random::Seed(7);
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(ExtensionMethods::IsSuccess(100.0f));
        ASSERT_FALSE(ExtensionMethods::IsSuccess(0.0005f));
        ASSERT_FALSE(ExtensionMethods::IsSuccess(0.0f));
    }
    int hits = 0;
    for (int i = 0; i < 20000; ++i)
        hits += ExtensionMethods::IsSuccess(50.0f) ? 1 : 0;
    // About 10000 hits are expected; the margin of 1000 is far wider than the usual spread of such
    // a count.
    EXPECT_GT(hits, 9000);
    EXPECT_LT(hits, 11000);
}

TEST(PercentFormulas, RaiseAndLowerWithoutClamp) {
    EXPECT_FLOAT_EQ(ExtensionMethods::AddPercent(200.0f, 50.0f), 300.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::AddPercent(200.0f, -50.0f), 100.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::RemovePercent(200.0f, 25.0f), 150.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::RemovePercent(200.0f, 100.0f), 0.0f);
    // 150 percent of 200 is 300, so the result goes below zero and is left there.
    EXPECT_FLOAT_EQ(ExtensionMethods::RemovePercent(200.0f, 150.0f), -100.0f);
    // The product is taken first, then scaled: (val x add) x 0.01f + val, bit for bit.
    const float val = 0.3f, add = 7.7f;
    // Compared exactly, not within a tolerance: changing the order of the float operations may
    // change the last bit and fail the test.
    EXPECT_EQ(ExtensionMethods::AddPercent(val, add), (val * add) * 0.01f + val);
    EXPECT_EQ(ExtensionMethods::RemovePercent(val, add), val + (val * add) * -0.01f);
}

struct IndexCase {
    std::vector<float> rates;
    int roll;
    int index;
};

TEST(WeightedIndex, SharesInOrderRemainderToLast) {
    const float third = 1.0f / 3.0f;
    // Each rate takes a share of rate times 1000, floored, and the roll goes to the first running
    // sum above it. With three thirds the sums are 333, 666 and 999, so 665 gives index 1. With
    // shares of 0 no sum lies above roll 0, and the last index takes it.
    const IndexCase cases[] = {
        {{0.5f, 0.5f}, 0, 0},
        {{0.5f, 0.5f}, 499, 0},
        {{0.5f, 0.5f}, 500, 1},
        {{0.5f, 0.5f}, 999, 1},
        {{third, third, third}, 665, 1},
        {{third, third, third}, 999, 2},  // shares 333 each: 999 falls into the remainder
        {{0.0004f, 0.0004f}, 0, 1},       // both shares 0
        {{0.3f, 0.0f}, 299, 0},
        {{0.3f, 0.7f, 0.0f}, 999, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rand::IndexForRoll(c.rates, c.roll), c.index) << "roll " << c.roll;
    }
}

TEST(WeightedIndex, TotalIsCeilOfFloatSum) {
    EXPECT_EQ(Rand::RateTotal({0.5f, 0.5f}), 1000);
    EXPECT_EQ(Rand::RateTotal({1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}), 1000);
    // The sum 0.1f + 0.2f lies slightly above 0.3. Scaled in float it lands on 300; in double,
    // rounding up would give 301.
    EXPECT_EQ(Rand::RateTotal({0.1f, 0.2f}), 300);
    // 0.8 is rounded up to 1, so tiny rates still leave one possible roll.
    EXPECT_EQ(Rand::RateTotal({0.0004f, 0.0004f}), 1);
    EXPECT_EQ(Rand::RateTotal({}), 0);
}

TEST(WeightedIndex, DrawStaysInsideTheTotal) {
    engine::Random::Seed(11);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(Rand::GetIdxFromRates({0.0f, 1.0f, 0.0f}), 1);
        // The total is 1, so the roll can only be 0, and both shares are 0; the last index is the
        // one possible result.
        ASSERT_EQ(Rand::GetIdxFromRates({0.0004f, 0.0004f}), 1);
        const int idx = Rand::GetIdxFromRates({0.2f, 0.3f, 0.5f});
        ASSERT_GE(idx, 0);
        ASSERT_LE(idx, 2);
    }
}

// With no entries there is no valid index, so a caller has to check for -1 before using the
// result.
TEST(WeightedIndex, EmptyListAnswersMinusOne) {
    EXPECT_EQ(Rand::GetIdxFromRates({}), -1);
    EXPECT_EQ(Util::RandomPick({}), -1);
}

TEST(PercentPick, RunningSumsThenUniformFallback) {
    // The limits are running sums of percent times 1000: 30000, then 100000. With 10 and 10 the
    // sums end at 20000, so that roll matches nothing and gives -1.
    EXPECT_EQ(Util::PickForRoll({30.0f, 70.0f}, 29999), 0);
    EXPECT_EQ(Util::PickForRoll({30.0f, 70.0f}, 30000), 1);
    EXPECT_EQ(Util::PickForRoll({30.0f, 70.0f}, 99999), 1);
    EXPECT_EQ(Util::PickForRoll({10.0f, 10.0f}, 9999), 0);
    EXPECT_EQ(Util::PickForRoll({10.0f, 10.0f}, 19999), 1);
    EXPECT_EQ(Util::PickForRoll({10.0f, 10.0f}, 20000), -1);

    // Weights far below 100: most draws fall beyond them and the fallback picks any index.
    engine::Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Each weight covers 10 rolls, so just 0 to 29 are decided by weight. RandomPick must
        // still return a valid index for the rest, never the -1 of PickForRoll.
        const int idx = Util::RandomPick({0.01f, 0.01f, 0.01f});
        ASSERT_GE(idx, 0);
        ASSERT_LE(idx, 2);
        seen.insert(idx);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Shuffle, KeepsElementsAndWorksBeyond255) {
    std::vector<int> list(1000);
    std::iota(list.begin(), list.end(), 0);
    auto shuffled = list;
    Util::Shuffle(shuffled);
    EXPECT_NE(shuffled, list);
    // Sorting restores the original only if no element was lost or doubled. The list is longer
    // than 255, so positions have to be drawn from more than one byte.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(Shuffle, ReachesEveryArrangementOfASmallList) {
    std::set<std::vector<int>> arrangements;
    // Three elements have 3 x 2 x 1 = 6 arrangements. The loop ends once all have been seen; 400
    // tries leave ample room for a fair shuffle.
    for (int i = 0; i < 400 && arrangements.size() < 6; ++i) {
        std::vector<int> list{1, 2, 3};
        Util::Shuffle(list);
        arrangements.insert(list);
    }
    EXPECT_EQ(arrangements.size(), 6u);
    // Lists of one element and of none have nothing to swap and must pass through unharmed.
    std::vector<int> one{5}, none;
    Util::Shuffle(one);
    Util::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
