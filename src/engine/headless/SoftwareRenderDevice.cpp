// Software rasterising of rectangles and text runs into the frame image.
#include "engine/headless/SoftwareRenderDevice.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Draws rectangles, glyph masks and images into an in-memory frame. Callers use a lower-left
// origin while the frame's rows run downwards, so drawing calls flip y through height_ and then
// cut to clip_. BeginFrame must come first, since it sets the size, the cleared frame and the clip
// that the others use. Edges are rounded here instead of sizes, so rectangles meeting at 10.5 both
// use pixel 11 and leave no gap.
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
    // The buffer is reallocated only when the size changes. The clip is set after this because it
    // is taken from the frame's bounds.
    if (frame_.width() != width || frame_.height() != height)
        frame_.Resize(width, height);
    frame_.Clear(clear);
    clips_.clear();
    clip_ = frame_.bounds();
}

// Each call replaces the clip instead of narrowing the last one; no value opens the whole frame
// again.
void SoftwareRenderDevice::ApplyClip(const std::optional<Rect>& clip) {
    clip_ = clip ? ToPixels(*clip).Intersect(frame_.bounds()) : frame_.bounds();
}

void SoftwareRenderDevice::FillRect(const Rect& rect, Color color) {
    frame_.Fill(ToPixels(rect), color, clip_);
}

void SoftwareRenderDevice::DrawRun(const TextRun& run, int pixelSize, Vector2 pen, Color color) {
    FontLibrary& fonts = FontLibrary::Instance();
    // The pen stays a float and is rounded per glyph, so rounding errors do not add up along the
    // run.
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
            // At size 20 the box is 10 wide and 14 high and the pen moves 12, leaving a gap of 2
            // between boxes.
            x += pixelSize * 0.6f;
        } else {
            // Glyphs without pixels, such as a space, still move the pen.
            x += fonts.Advance(run.face, pixelSize, c);
        }
    }
}

namespace {

// Blends one straight-alpha source pixel, tinted, over a frame pixel (8-bit integer arithmetic).
inline void BlendTinted(std::uint8_t* dst, const std::uint8_t* src, const std::uint32_t tint[4]) {
    // Adding 127 before dividing by 255 rounds to nearest. Source alpha 255 under tint alpha 128
    // gives 128, and white over black then gives 128. Tint values must not exceed 255, which
    // TintBytes ensures.
    const std::uint32_t a = (src[3] * tint[3] + 127) / 255;
    if (a == 0)
        return;
    const std::uint32_t inv = 255 - a;
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t c = (src[k] * tint[k] + 127) / 255;
        dst[k] = static_cast<std::uint8_t>((c * a + dst[k] * inv + 127) / 255);
    }
    // An opaque frame pixel stays opaque: 128 + 127 = 255.
    dst[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, a + (dst[3] * inv + 127) / 255));
}

void TintBytes(Color tint, std::uint32_t out[4]) {
    const float c[4] = {tint.r, tint.g, tint.b, tint.a};
    // Clamping comes before the cast, as a negative float cannot be cast to unsigned; adding 0.5
    // rounds, so 0.5 becomes 128.
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<std::uint32_t>(Mathf::Clamp01(c[k]) * 255.0f + 0.5f);
}

}  // namespace

void SoftwareRenderDevice::DrawImage(const PixelImage& image, const Rect& rect, Color tint) {
    const PixelRect target = ToPixels(rect);
    const PixelRect r = target.Intersect(clip_).Intersect(frame_.bounds());
    // A non-empty overlap also means the target has a width and height, which the scaling below
    // divides by.
    if (r.empty() || image.width() <= 0 || image.height() <= 0 || tint.a <= 0.0f)
        return;
    std::uint32_t t[4];
    TintBytes(tint, t);
    // Nearest-neighbour scaling: one source pixel per target pixel, blended through its alpha.
    const std::uint8_t* src = image.pixels().data();
    std::uint8_t* dst = frame_.pixels().data();
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Measured from the uncut target and not from r, so clipping hides part of the picture
        // without shifting it. Four source rows over eight target rows are read as
        // 0,0,1,1,2,2,3,3.
        const int sy = (y - target.y) * image.height() / target.height;
        const std::uint8_t* srow = src + static_cast<std::size_t>(sy) * image.width() * 4;
        std::uint8_t* drow = dst + (static_cast<std::size_t>(y) * frame_.width() + r.x) * 4;
        for (int x = r.x; x < r.x + r.width; ++x, drow += 4) {
            const int sx = (x - target.x) * image.width() / target.width;
            BlendTinted(drow, srow + sx * 4, t);
        }
    }
}

void SoftwareRenderDevice::DrawImageTurned(const PixelImage& image, const Rect& rect, float degrees,
                                           bool flipX, Color tint) {
    // An unturned, unflipped picture takes the plain path, which rounds its edges to whole pixels.
    if (std::fabs(degrees) < 0.01f && !flipX) {
        DrawImage(image, rect, tint);
        return;
    }
    if (image.width() <= 0 || image.height() <= 0 || rect.width <= 0 || rect.height <= 0 || tint.a <= 0.0f)
        return;
    // Screen rows grow downwards, so a counter-clockwise turn on the screen is clockwise in rows.
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float cx = rect.x + rect.width * 0.5f,
                cyRow = static_cast<float>(height_) - (rect.y + rect.height * 0.5f);
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // Half-extents of the upright box around the turned rectangle: 100 by 50 at 90 degrees gives
    // ex = 25 and ey = 50. The two spare pixels added below make up for rounding the corner down.
    const float ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
    const PixelRect box{static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cyRow - ey)),
                        static_cast<int>(std::ceil(ex * 2)) + 2, static_cast<int>(std::ceil(ey * 2)) + 2};
    const PixelRect r = box.Intersect(clip_).Intersect(frame_.bounds());
    if (r.empty())
        return;
    std::uint32_t t[4];
    TintBytes(tint, t);
    const std::uint8_t* src = image.pixels().data();
    std::uint8_t* dst = frame_.pixels().data();
    const float sxScale = static_cast<float>(image.width()) / rect.width;
    const float syScale = static_cast<float>(image.height()) / rect.height;
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Sampling at the pixel's centre, hence the half.
        const float dy = (static_cast<float>(y) + 0.5f) - cyRow;
        std::uint8_t* drow = dst + (static_cast<std::size_t>(y) * frame_.width() + r.x) * 4;
        for (int x = r.x; x < r.x + r.width; ++x, drow += 4) {
            const float dx = (static_cast<float>(x) + 0.5f) - cx;
            // Back from the screen into the picture: undo the turn (rows point down, so +s for x).
            float lx = dx * c - dy * s;
            // At 90 degrees, a pixel 10 rows above the centre has dy = -10, so lx = 10: the
            // picture's right side points up. The flip follows the inverse turn, so it mirrors the
            // picture itself and leaves the direction of the turn alone.
            const float ly = dx * s + dy * c;
            if (flipX)
                lx = -lx;
            // Floor matters here: a plain cast would turn -0.3 into 0, pass the test below and
            // smear the picture's border outwards.
            const int sx = static_cast<int>(std::floor((lx + hw) * sxScale));
            const int sy = static_cast<int>(std::floor((ly + hh) * syScale));
            // The box's corners lie outside the turned picture, so those pixels are left as they
            // were.
            if (sx < 0 || sy < 0 || sx >= image.width() || sy >= image.height())
                continue;
            BlendTinted(drow, src + (static_cast<std::size_t>(sy) * image.width() + sx) * 4, t);
        }
    }
}

void SoftwareRenderDevice::EndFrame() {
    ++frames_;
}

// Writes the frame as it stands, so the last drawn picture can be saved until BeginFrame clears
// it.
bool SoftwareRenderDevice::SaveScreenshot(const std::filesystem::path& path) {
    return PngWriter::Write(path, frame_);
}

}  // namespace engine
