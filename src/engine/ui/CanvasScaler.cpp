// The scale rules of a canvas scaler.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Returns a factor above zero in constant mode, and falls back to that mode when a reference side
// is zero or less, which keeps the divisions below valid.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0.0f || reference_.y <= 0.0f)
        return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    const float wr = screen.x / reference_.x;
    const float hr = screen.y / reference_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Averaging logarithms treats doubling and halving as equal and opposite: wr = 2 and hr = 0.5
    // with match 0.5 give (1 + -1) / 2 = 0, so the scale is 1, where a plain average would give
    // 1.25.
    const float logWidth = std::log2(wr);
    const float logHeight = std::log2(hr);
    return std::pow(2.0f, Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

}  // namespace engine
