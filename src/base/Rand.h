// Random rolls and percent rules: the weighted index pick and the percent roll and formulas that
// decide every chance and bonus of the game. Every draw comes from the engine's shared random source.
#pragma once

#include <vector>

class Rand {
public:
    // Weighted index: r drawn in [0, RateTotal), then IndexForRoll; -1 for an empty list (callers check).
    static int GetIdxFromRates(const std::vector<float>& rates);

    // The draw range of a weight list: ceil(float sum of the weights x 1000).
    static int RateTotal(const std::vector<float>& rates);
    // The index holding roll r: shares of floor(w x 1000) in order, the remainder to the last index.
    static int IndexForRoll(const std::vector<float>& rates, int roll);
};

// The percent rules live with the other static helpers of ExtensionMethods (a namespace, so
// each concern can add its helpers in its own header).
namespace ExtensionMethods {

// A chance of `percent` percent: a roll in [0, 100000) that IsSuccessRoll accepts.
bool IsSuccess(float percent);
// The roll succeeds when below floor(percent x 1000), computed in float.
bool IsSuccessRoll(float percent, int roll);

// val raised by `add` percent: (val x add) x 0.01 + val, unclamped.
float AddPercent(float val, float add);

// val lowered by `remove` percent: val + (val x remove) x -0.01, unclamped (above 100 turns negative).
float RemovePercent(float val, float remove);

}  // namespace ExtensionMethods
