// Software rasterising of rectangles and text runs into the frame image.
#include "engine/headless/SoftwareRenderDevice.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"

#include <cmath>

namespace engine {

PixelRect SoftwareRenderDevice::ToPixels(const Rect& r) const {
    // Lower-left origin to rows counted from the top; edges rounded to the nearest pixel.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int x1 = static_cast<int>(std::lround(r.xMax()));
    const int yTop = static_cast<int>(std::lround(static_cast<float>(height_) - r.yMax()));
    const int yBottom = static_cast<int>(std::lround(static_cast<float>(height_) - r.y));
    return {x0, yTop, x1 - x0, yBottom - yTop};
}

void SoftwareRenderDevice::BeginFrame(int width, int height, Color clear) {
    width_ = width;
    height_ = height;
    if (frame_.width() != width || frame_.height() != height)
        frame_.Resize(width, height);
    frame_.Clear(clear);
    clips_.clear();
    clip_ = frame_.bounds();
}

void SoftwareRenderDevice::ApplyClip(const std::optional<Rect>& clip) {
    clip_ = clip ? ToPixels(*clip).Intersect(frame_.bounds()) : frame_.bounds();
}

void SoftwareRenderDevice::FillRect(const Rect& rect, Color color) {
    frame_.Fill(ToPixels(rect), color, clip_);
}

void SoftwareRenderDevice::DrawRun(const TextRun& run, int pixelSize, Vector2 pen, Color color) {
    FontLibrary& fonts = FontLibrary::Instance();
    float x = pen.x;
    const int baselineRow = static_cast<int>(std::lround(static_cast<float>(height_) - pen.y));
    for (std::uint32_t c : run.codePoints) {
        if (const GlyphBitmap* g = fonts.Glyph(run.face, pixelSize, c); g && g->width > 0) {
            frame_.BlendMask(static_cast<int>(std::lround(x)) + g->left, baselineRow - g->top, g->width,
                             g->height, g->coverage.data(), g->width, color, clip_);
            x += g->advance;
        } else if (run.face < 0) {
            // No font at all: a box per character keeps the text's extent visible.
            const float w = pixelSize * 0.5f;
            FillRect({x, pen.y, w, pixelSize * 0.7f}, {color.r, color.g, color.b, color.a * 0.5f});
            x += pixelSize * 0.6f;
        } else {
            x += fonts.Advance(run.face, pixelSize, c);
        }
    }
}

void SoftwareRenderDevice::DrawImage(const PixelImage& image, const Rect& rect, Color tint) {
    const PixelRect target = ToPixels(rect);
    const PixelRect r = target.Intersect(clip_).Intersect(frame_.bounds());
    if (r.empty() || image.width() <= 0 || image.height() <= 0)
        return;
    // Nearest-neighbour scaling: one source pixel per target pixel, blended through its alpha.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(r.width));
    for (int y = r.y; y < r.y + r.height; ++y) {
        const int sy = (y - target.y) * image.height() / target.height;
        for (int x = r.x; x < r.x + r.width; ++x) {
            const int sx = (x - target.x) * image.width() / target.width;
            const std::uint32_t p = image.PixelAt(sx, sy);
            const Color c{((p >> 24) & 0xff) / 255.0f * tint.r, ((p >> 16) & 0xff) / 255.0f * tint.g,
                          ((p >> 8) & 0xff) / 255.0f * tint.b, (p & 0xff) / 255.0f * tint.a};
            frame_.Fill({x, y, 1, 1}, c, r);
        }
    }
}

void SoftwareRenderDevice::EndFrame() {
    ++frames_;
}

bool SoftwareRenderDevice::SaveScreenshot(const std::filesystem::path& path) {
    return PngWriter::Write(path, frame_);
}

}  // namespace engine
