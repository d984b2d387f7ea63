// Random rolls, percent rules and the percent-weighted pick on the engine's shared random source.
#include "base/Rand.h"

#include <cmath>

#include "base/Util.h"
#include "engine/Random.h"

int Rand::GetIdxFromRates(const std::vector<float>& rates) {
    if (rates.empty())
        return -1;
    const int total = RateTotal(rates);
    // With no positive total there is no range to draw from; roll 0 then falls through zero shares
    // to the last index.
    const int roll = total > 0 ? engine::Random::Range(0, total) : 0;
    return IndexForRoll(rates, roll);
}

int Rand::RateTotal(const std::vector<float>& rates) {
    float sum = 0.0f;
    for (float rate : rates)
        sum += rate;
    // The total is rounded up while IndexForRoll rounds each share down, so the range may slightly
    // exceed the shares; rolls in that excess go to the last index.
    return static_cast<int>(std::ceil(sum * 1000.0f));
}

int Rand::IndexForRoll(const std::vector<float>& rates, int roll) {
    if (rates.empty())
        return -1;
    for (size_t i = 0; i < rates.size(); ++i) {
        const int share = static_cast<int>(std::floor(rates[i] * 1000.0f));
        if (roll < share)
            return static_cast<int>(i);
        // Subtracting the share makes the roll relative to the next entry: for weights 0.25 and
        // 0.5, roll 300 fails against 250, becomes 50 and lands in the second share of 500.
        roll -= share;
    }
    return static_cast<int>(rates.size()) - 1;
}

namespace ExtensionMethods {

bool IsSuccess(float percent) {
    return IsSuccessRoll(percent, engine::Random::Range(0, 100000));
}

// The comparison is strict: 12.5 percent gives a threshold of 12500, so rolls 0 to 12499 succeed.
// Zero percent accepts no roll from 0 up.
bool IsSuccessRoll(float percent, int roll) {
    const float threshold = std::floor(percent * 1000.0f);
    return static_cast<float>(roll) < threshold;
}

float AddPercent(float val, float add) {
    return (val * add) * 0.01f + val;
}

float RemovePercent(float val, float remove) {
    return val + (val * remove) * -0.01f;
}

}  // namespace ExtensionMethods

// The percent-weighted pick of Util belongs with the other random rules.
int Util::RandomPick(const std::vector<float>& arr) {
    if (arr.empty())
        return -1;
    // The range is fixed at 100000 whatever the weights add up to, so they act as percentages.
    // With 20 and 30, half of the rolls match no entry and go to the even pick below, giving the
    // first index 45 percent overall.
    const int picked = PickForRoll(arr, engine::Random::Range(0, 100000));
    if (picked >= 0)
        return picked;
    return engine::Random::Range(0, static_cast<int>(arr.size()));
}

// Compares the roll with a running sum: weights 20 and 30 set bounds of 20000 and 50000, so roll
// 20000 gives index 1 and roll 50000 gives -1.
int Util::PickForRoll(const std::vector<float>& arr, int roll) {
    int sum = 0;
    for (size_t i = 0; i < arr.size(); ++i) {
        sum += static_cast<int>(std::floor(arr[i] * 1000.0f));
        if (roll < sum)
            return static_cast<int>(i);
    }
    return -1;
}
