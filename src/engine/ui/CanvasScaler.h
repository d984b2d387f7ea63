// How a screen-space canvas scales with the screen: a constant factor, or fitted to a reference
// resolution matching width, height or a blend of the two.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    // 0 matches the width, 1 the height; between them the scales blend logarithmically.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor) { constantScale_ = factor; }

    // The canvas scale for a screen of the given size.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace engine
