// The one drawing interface both backends implement: filled rectangles, text runs, nested clip
// rectangles, and a PNG screenshot of the last frame. Coordinates are screen pixels, origin lower left.
#pragma once

#include "engine/Math.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Draws one run of one face with its pen starting at (x, baseline).
    virtual void DrawRun(const TextRun& run, int pixelSize, Vector2 penStart, Color color) = 0;
    // Draws the picture scaled into the rectangle, its colours multiplied by the tint.
    virtual void DrawImage(const class PixelImage& image, const Rect& rect, Color tint) = 0;
    // Draws the picture into the rectangle turned by degrees (counter-clockwise) about its centre,
    // mirrored left to right first when flipX.
    virtual void DrawImageTurned(const class PixelImage& image, const Rect& rect, float degrees, bool flipX,
                                 Color tint) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame; false with a log line on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;

    // Limits drawing to the rectangle within the current clip, until the matching PopClip.
    void PushClip(const Rect& rect) {
        Rect r = rect;
        if (!clips_.empty()) {
            const Rect& c = clips_.back();
            const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
            const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clips_.push_back(r);
        ApplyClip(r);
    }
    void PopClip() {
        if (!clips_.empty())
            clips_.pop_back();
        ApplyClip(clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()));
    }
    void ResetClip() {
        clips_.clear();
        ApplyClip(std::nullopt);
    }

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

protected:
    virtual void ApplyClip(const std::optional<Rect>& clip) = 0;

    int width_ = 0;
    int height_ = 0;
    std::vector<Rect> clips_;
};

}  // namespace engine
