// A short text in the world (a floating number): fill and outline colours, a height in world units,
// and an optional rise with a fade from the moment it is shown or restarted. Looks only.
#pragma once

#include "engine/render/Renderer2D.h"

#include <string>

namespace engine {

class WorldText : public Renderer2D {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color colour) { color_ = colour; }
    Color outlineColor() const { return outline_; }
    void SetOutlineColor(Color colour) { outline_ = colour; }
    // Letter height in world units.
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    // Rises this far (world units) over the seconds and fades in their last third; 0 seconds: still.
    void SetRise(float distance, float seconds) {
        riseDistance_ = distance;
        riseSeconds_ = seconds;
    }
    // Starts the rise again (a pooled number shown anew).
    void Restart();

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void OnEnable() override { Restart(); }

private:
    std::string text_;
    Color color_ = Color::White();
    Color outline_ = Color::Black();
    float height_ = 0.4f;
    float riseDistance_ = 0.0f;
    float riseSeconds_ = 0.0f;
    float shownAt_ = 0.0f;
};

}  // namespace engine
