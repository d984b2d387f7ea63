// The headless drawing device: draws each frame into an RGBA image in memory (rectangles blended,
// glyphs from FreeType), so a headless run can write what a player would see.
#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class SoftwareRenderDevice : public RenderDevice {
public:
    void BeginFrame(int width, int height, Color clear) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawRun(const TextRun& run, int pixelSize, Vector2 penStart, Color color) override;
    void DrawImage(const PixelImage& image, const Rect& rect, Color tint) override;
    void DrawImageTurned(const PixelImage& image, const Rect& rect, float degrees, bool flipX,
                         Color tint) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::filesystem::path& path) override;

    // The frame being drawn (during a frame) or the last one finished.
    const PixelImage& image() const { return frame_; }
    int framesDrawn() const { return frames_; }

protected:
    void ApplyClip(const std::optional<Rect>& clip) override;

private:
    PixelRect ToPixels(const Rect& rect) const;

    PixelImage frame_;
    PixelRect clip_;
    int frames_ = 0;
};

}  // namespace engine
