// Software pixel operations used by the headless renderer and by screenshots.
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Holds an RGBA image as tightly packed bytes and draws into it on the CPU. Fill and BlendMask
// first cut their rectangle to the caller's clip and to the image bounds, and their inner loops
// rely on that instead of testing each pixel. Fill blends in integers, while BlendMask goes
// through BlendPixel in floats. Turned builds a new image by looking up a source pixel for each
// target pixel.
std::uint8_t ToByte(float v) {
    // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

std::uint64_t PixelImage::NextSerial() {
    // Atomic, so images created on different threads still get distinct serials; counting starts
    // at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x);
    const int y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width);
    const int y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give a negative difference, held at 0 so that empty() is true:
    // spans 0..4 and 10..12 give 4 - 10 = -6, so width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void PixelImage::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Discards the old picture, leaving every byte 0 (transparent black). The cast comes first so
    // that the product is computed in size_t, not int.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

// Overwrites all four channels, alpha included, without blending.
void PixelImage::Clear(Color color) {
    const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(c, c + 4, pixels_.begin() + i);
}

// Expects r, g, b and a already within 0..1, as BlendMask passes them; a larger colour would
// overflow the byte. With r = 1, a = 0.5 and an old value of 100, the result is 127.5 + 50 + 0.5,
// stored as 178.
void PixelImage::BlendPixel(std::uint8_t* p, float r, float g, float b, float a) {
    const float inv = 1.0f - a;
    p[0] = static_cast<std::uint8_t>(r * a * 255.0f + p[0] * inv + 0.5f);
    p[1] = static_cast<std::uint8_t>(g * a * 255.0f + p[1] * inv + 0.5f);
    p[2] = static_cast<std::uint8_t>(b * a * 255.0f + p[2] * inv + 0.5f);
    p[3] = static_cast<std::uint8_t>(std::min(255.0f, a * 255.0f + p[3] * inv + 0.5f));
}

void PixelImage::Fill(PixelRect rect, Color color, const PixelRect& clip) {
    const float a = Mathf::Clamp01(color.a);
    if (a <= 0.0f)
        return;
    PixelRect r = rect.Intersect(clip).Intersect(bounds());
    if (r.empty())
        return;
    // Integer blending in 8 bits: panels cover most of a frame, so this loop is the frame's cost.
    const std::uint32_t ia = ToByte(a), inv = 255 - ia;
    // The source side is multiplied by alpha once per call. Adding 127 before dividing by 255
    // rounds to nearest: red 1 at alpha 128 over 100 gives (32640 + 12700 + 127) / 255 = 178.
    const std::uint32_t cr = ToByte(color.r) * ia, cg = ToByte(color.g) * ia, cb = ToByte(color.b) * ia;
    for (int y = r.y; y < r.y + r.height; ++y) {
        std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + r.x) * 4;
        // At full alpha the old pixel has no weight, so the colour is copied without reading it.
        if (ia == 255) {
            const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
            for (int x = 0; x < r.width; ++x, p += 4)
                std::memcpy(p, c, 4);
            continue;
        }
        for (int x = 0; x < r.width; ++x, p += 4) {
            p[0] = static_cast<std::uint8_t>((cr + p[0] * inv + 127) / 255);
            p[1] = static_cast<std::uint8_t>((cg + p[1] * inv + 127) / 255);
            p[2] = static_cast<std::uint8_t>((cb + p[2] * inv + 127) / 255);
            p[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, ia + (p[3] * inv + 127) / 255));
        }
    }
}

void PixelImage::BlendMask(int x, int y, int maskWidth, int maskHeight, const std::uint8_t* mask,
                           int maskPitch, Color color, const PixelRect& clip) {
    PixelRect r = PixelRect{x, y, maskWidth, maskHeight}.Intersect(clip).Intersect(bounds());
    const float cr = Mathf::Clamp01(color.r), cg = Mathf::Clamp01(color.g), cb = Mathf::Clamp01(color.b);
    const float ca = Mathf::Clamp01(color.a);
    for (int py = r.y; py < r.y + r.height; ++py) {
        // Mask positions count from the unclipped corner, so clipping skips mask pixels instead of
        // shifting the glyph: with x = -3, the first visible pixel reads m[3].
        const std::uint8_t* m = mask + static_cast<std::size_t>(py - y) * maskPitch;
        std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(py) * width_ * 4;
        for (int px = r.x; px < r.x + r.width; ++px) {
            const float a = ca * (m[px - x] / 255.0f);
            if (a > 0.0f)
                BlendPixel(row + px * 4, cr, cg, cb, a);
        }
    }
}

PixelImage PixelImage::Turned(float degrees, bool flipX) const {
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float hw = width_ * 0.5f, hh = height_ * 0.5f;
    // The size is the bounding box of the turned rectangle: 4 x 2 turned by 90 degrees gives 2 x
    // 4. The small subtraction stops rounding noise in sin and cos from adding an empty row or
    // column.
    const int w =
        std::max(1, static_cast<int>(std::ceil(2.0f * (std::fabs(c) * hw + std::fabs(s) * hh) - 1e-3f)));
    const int h =
        std::max(1, static_cast<int>(std::ceil(2.0f * (std::fabs(s) * hw + std::fabs(c) * hh) - 1e-3f)));
    PixelImage out(w, h);
    for (int y = 0; y < h; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - h * 0.5f;
        for (int x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - w * 0.5f;
            // Rows grow downwards: undo a counter-clockwise turn of the screen.
            float lx = dx * c - dy * s;
            const float ly = dx * s + dy * c;
            // Since this walks backwards from target to source, undoing the mirror last means the
            // picture is mirrored first and turned second.
            if (flipX)
                lx = -lx;
            // floor, not a plain cast: -0.5 must become -1 and be rejected below, where a cast
            // would give 0 and smear the edge.
            const int sx = static_cast<int>(std::floor(lx + hw)), sy = static_cast<int>(std::floor(ly + hh));
            // Target pixels with no source keep the zeros from Resize, so the corners stay
            // transparent.
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_)
                continue;
            std::memcpy(&out.pixels_[(static_cast<std::size_t>(y) * w + x) * 4],
                        &pixels_[(static_cast<std::size_t>(sy) * width_ + sx) * 4], 4);
        }
    }
    return out;
}

std::uint32_t PixelImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    // R is in the highest byte: opaque red reads as 0xFF0000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace engine
