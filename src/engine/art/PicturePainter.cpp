// Software painting of picture descriptions.
#include "engine/art/PicturePainter.h"

#include "engine/art/Palette.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

using Shape = PictureDescription::Shape;
using Pattern = PictureDescription::Pattern;

// Paints picture descriptions in software. Paint lays the shape, glyph, label, stars, pip and
// crown on a Canvas from back to front, and ToImage turns the result into bytes. ShapeField
// answers the signed distance to an outline, negative inside, and FillShape makes soft edges and
// outlines from it. Shapes are measured from their centre with y up, while canvas pixels count
// from the top left with y down, so FillShape and DrawCrown flip y between them. Silhouette and
// SoftDot make helper images without a canvas.
struct P2 {
    float x, y;
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance to a polygon (negative inside), points in pixels.
float PolygonDistance(const std::vector<P2>& v, float px, float py) {
    // Holds the smallest squared distance so far, so a single square root at the end is enough.
    // The polygon must have at least one point.
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        // Projects the point onto the edge and clamps to its ends, so past a corner the corner
        // itself is nearest. Neighbouring points must differ, or this divides by zero.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // Each edge crossed by a horizontal ray from the point flips the sign, so an odd count
        // means inside. One end of an edge counts and the other does not, which keeps a corner
        // shared by two edges from being counted twice.
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// hx and hy are half sizes. The box is shrunk by r and the distance then reduced by r, which
// rounds the corners. With half sizes 10 and r = 2, the point (13, 0) gives qx = 5 and qy = -8, so
// 5 + 0 - 2 = 3 pixels outside.
float BoxDistance(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Exact for a circle. For an ellipse it is zero on the outline and approximate elsewhere: with
// half sizes 20 and 10, the point (30, 0) gives 0.5 * 10 = 5.
float EllipseDistance(float px, float py, float hx, float hy) {
    return (Length(px / hx, py / hy) - 1.0f) * std::min(hx, hy);
}

// Full and inner radii alternate, starting straight up: 5 points make 10 corners, 36 degrees
// apart. inner is a share of the outer radius.
std::vector<P2> StarPoints(int points, float inner, float hx, float hy, float cx = 0, float cy = 0) {
    std::vector<P2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = 1.5707963f + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        const float r = i % 2 == 0 ? 1.0f : inner;
        v.push_back({cx + std::cos(a) * r * hx, cy + std::sin(a) * r * hy});
    }
    return v;
}

// Unit points run from -1 to 1 and are stretched by the half sizes, so a shape fills a box that is
// not square.
std::vector<P2> Scaled(std::initializer_list<P2> unit, float hx, float hy) {
    std::vector<P2> v;
    for (const P2& p : unit)
        v.push_back({p.x * hx, p.y * hy});
    return v;
}

// The shape's outline as a distance function of a point (pixels from the centre, y up).
class ShapeField {
public:
    ShapeField(Shape shape, float hx, float hy, float corner) : shape_(shape), hx_(hx), hy_(hy) {
        const float m = std::min(hx, hy);
        // corner is a share of the smaller full side, and m is half of that side, hence the 2.
        // With m = 50, 0.22 gives a radius of 22; from 0.5 up the radius stays at 50.
        radius_ = std::min(m, corner * 2.0f * m);
        switch (shape) {
            case Shape::Shield:
                poly_ = Scaled({{-0.88f, 0.92f},
                                {0.88f, 0.92f},
                                {0.88f, 0.05f},
                                {0.75f, -0.4f},
                                {0.45f, -0.75f},
                                {0.0f, -1.0f},
                                {-0.45f, -0.75f},
                                {-0.75f, -0.4f},
                                {-0.88f, 0.05f}},
                               hx, hy);
                break;
            case Shape::Hexagon:
                poly_ =
                    Scaled({{0, 1}, {0.87f, 0.5f}, {0.87f, -0.5f}, {0, -1}, {-0.87f, -0.5f}, {-0.87f, 0.5f}},
                           hx, hy);
                break;
            case Shape::Banner:
                poly_ = Scaled({{-0.8f, 1}, {0.8f, 1}, {0.8f, -1}, {0, -0.62f}, {-0.8f, -1}}, hx, hy);
                break;
            case Shape::Diamond:
                poly_ = Scaled({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, hx, hy);
                break;
            case Shape::Star:
                // A five-pointed star reaches 1 above its centre but about 0.81 below. The shift
                // evens this out to 0.92 and 0.89.
                poly_ = StarPoints(5, 0.45f, hx, hy, 0, -0.08f * hy);
                break;
            case Shape::Burst:
                poly_ = StarPoints(8, 0.55f, hx, hy);
                break;
            case Shape::Arrow:
                poly_ = Scaled({{-1, 0.1f},
                                {0.3f, 0.1f},
                                {0.3f, 0.38f},
                                {1, 0},
                                {0.3f, -0.38f},
                                {0.3f, -0.1f},
                                {-1, -0.1f}},
                               hx, hy);
                break;
            case Shape::Drop:
                // This is just the pointed top; Distance joins it with a round body.
                poly_ = Scaled({{0, 1}, {0.62f, -0.1f}, {-0.62f, -0.1f}}, hx, hy);
                break;
            // Shapes that leave poly_ empty must have their own case in Distance, because its
            // default branch reads the first polygon point.
            default:
                break;
        }
    }

    float Distance(float px, float py) const {
        switch (shape_) {
            case Shape::None:
                // Counts as deep inside everywhere, so filling with it would colour the whole
                // area; Paint tests for None before it fills.
                return -1e6f;
            case Shape::Circle:
            case Shape::Ellipse:
                return EllipseDistance(px, py, hx_, hy_);
            case Shape::Ring: {
                // t is half the band's width. The middle line is pulled in by t so the outer edge
                // touches the half size: with 50, t is 7 and the band runs from radius 36 to 50.
                const float t = 0.14f * std::min(hx_, hy_);
                return std::fabs(EllipseDistance(px, py, hx_ - t, hy_ - t)) - t;
            }
            case Shape::Square:
                return BoxDistance(px, py, hx_, hy_, 0.0f);
            case Shape::RoundedSquare:
                return BoxDistance(px, py, hx_, hy_, radius_);
            case Shape::Bar:
                // A corner radius of the whole smaller half size makes fully round ends.
                return BoxDistance(px, py, hx_, hy_, std::min(hx_, hy_));
            case Shape::Drop:
                // The smaller of two distances is the union of the two shapes, so the tip and the
                // body get one common outline.
                return std::min(PolygonDistance(poly_, px, py),
                                EllipseDistance(px, py + 0.32f * hy_, 0.66f * hx_, 0.66f * hy_));
            default:
                return PolygonDistance(poly_, px, py);
        }
    }

private:
    Shape shape_;
    float hx_, hy_, radius_ = 0.0f;
    std::vector<P2> poly_;
};

// Unsigned arithmetic wraps by definition, so negative cells are fine and the same cell and seed
// give the same value on every run. Repainting a tile therefore repeats its pattern.
std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Hash01(int x, int y, int seed) {
    // Uses the low 16 bits, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f;
}
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
// Blends the hashed values of the four surrounding grid corners. Neighbouring cells share corners,
// so the noise has no seams, and Smooth flattens the slope at the cell borders so no creases show.
float ValueNoise(float x, float y, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    const float a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
    const float c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Brightening stops at 1 in each channel and alpha is untouched. There is no lower bound, so the
// factor should not be negative.
Color Scale(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Ground colours: x, y in image pixels (top-left origin), size the tile's pixel size.
Color PatternColour(const PictureDescription& d, int x, int y, int w, int h, int seed) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // A smaller side of 128 gives 2, so the grain covers the same share of the tile as at 64;
    // below 64 it stays at 1.
    const float unit = std::max(1.0f, static_cast<float>(std::min(w, h)) / 64.0f);  // keeps grain size steady
    switch (d.pattern) {
        case Pattern::Grass: {
            // The coarse and the fine noise weigh 1 together, so n stays in 0..1 and the mix
            // amount in -0.1..0.6. Mix clamps the negative part, which leaves patches of pure
            // fill.
            const float n = ValueNoise(fx / (9 * unit), fy / (9 * unit), seed) * 0.6f +
                            ValueNoise(fx / (3 * unit), fy / (3 * unit), seed + 7) * 0.4f;
            Color c = Mix(d.fill, d.detail, n * 0.7f - 0.1f);
            const int column = static_cast<int>(fx / unit);
            // Each column shifts its five-unit steps by its own amount, so blades do not line up
            // in rows. About 12 in 100 steps become dark blades and 3 in 100 bright ones.
            const float blade =
                Hash01(column, static_cast<int>((fy / unit + Hash01(column, 0, seed) * 9) / 5), seed);
            if (blade > 0.88f)
                c = Scale(d.detail, 0.85f);
            else if (blade < 0.03f)
                c = Scale(d.fill, 1.18f);
            return c;
        }
        case Pattern::Path:
        case Pattern::Sand: {
            const float n = ValueNoise(fx / (6 * unit), fy / (6 * unit), seed);
            Color c = Scale(d.fill, 0.92f + n * 0.16f);
            // Specks are two units wide and share one value per cell: about 5 in 100 take the
            // detail colour on a path, and 3 in 100 on sand.
            const float speck =
                Hash01(static_cast<int>(fx / (2 * unit)), static_cast<int>(fy / (2 * unit)), seed);
            if (speck > (d.pattern == Pattern::Path ? 0.95f : 0.97f))
                c = d.detail;
            else if (speck < 0.03f)
                c = Scale(d.fill, 1.12f);
            return c;
        }
        case Pattern::Stone: {
            // A 64 x 64 tile gets 32-pixel stones in two rows, with the odd row moved by 16 pixels
            // so the joints do not line up.
            const float cell = static_cast<float>(std::min(w, h)) / 2.0f;
            const int row = static_cast<int>(fy / cell);
            const float sx = fx + (row % 2 == 1 ? cell * 0.5f : 0.0f);
            const int col = static_cast<int>(sx / cell);
            const float lx = std::fmod(sx, cell), ly = std::fmod(fy, cell);
            // The distance to the nearest side of the stone. Pixels close to it return the plain
            // detail colour before any shading, so the joints look even.
            const float border = std::min(std::min(lx, cell - lx), std::min(ly, cell - ly));
            if (border < 1.2f * unit)
                return d.detail;
            const float shade = 0.88f + Hash01(col, row, seed) * 0.2f;
            const float n = ValueNoise(fx / (4 * unit), fy / (4 * unit), seed + 3);
            Color c = Scale(d.fill, shade * (0.94f + n * 0.12f));
            if (border < 2.4f * unit && (lx < ly))
                c = Scale(c, 1.1f);  // light catches the upper-left edges
            return c;
        }
        case Pattern::Water: {
            const float n = ValueNoise(fx / (8 * unit), fy / (8 * unit), seed);
            Color c = Scale(d.fill, 0.9f + n * 0.2f);
            // The inner sine bends the wave fronts, and the seed shifts their phase so variants
            // differ. The sine is above 0.93 for about 12% of each wave, which makes thin crests.
            const float wave = std::sin(fx * 0.22f / unit + std::sin(fy * 0.15f / unit) * 2.0f +
                                        fy * 0.55f / unit + static_cast<float>(seed));
            if (wave > 0.93f)
                c = Mix(c, d.detail, 0.7f);
            return c;
        }
        case Pattern::Wood: {
            const float plank = static_cast<float>(h) / 4.0f;
            const int row = static_cast<int>(fy / plank);
            const float ly = std::fmod(fy, plank);
            if (ly < 1.0f * unit)
                return d.detail;
            // The noise is stretched to 14 units across and 1.5 down, which reads as long streaks.
            // Adding the row to the seed gives each of the four planks its own grain.
            const float grain = ValueNoise(fx / (14 * unit), fy / (1.5f * unit), seed + row);
            return Scale(d.fill, 0.88f + grain * 0.22f + Hash01(row, 0, seed) * 0.06f);
        }
        case Pattern::None:
            break;
    }
    return d.fill;
}

// A float RGBA canvas, premultiplied, blended "over".
class Canvas {
public:
    // Starts as transparent black, four floats to a pixel. The sizes must be positive, which Paint
    // sees to.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Takes a colour not yet multiplied by its alpha. Pixels off the canvas are dropped, so
    // callers need not clip. White at half coverage on an empty pixel stores 0.5 in all four
    // channels.
    void Over(int x, int y, Color c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0.0f)
            return;
        float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        const float inv = 1.0f - a;
        p[0] = c.r * a + p[0] * inv;
        p[1] = c.g * a + p[1] * inv;
        p[2] = c.b * a + p[2] * inv;
        p[3] = a + p[3] * inv;
    }
    // For colours already multiplied by their alpha, as DrawEmoji's scaled glyph has them. Going
    // through Over would multiply a second time and darken soft edges.
    void OverPremultiplied(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f)
            return;
        float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        const float inv = 1.0f - a;
        p[0] = r + p[0] * inv;
        p[1] = g + p[1] * inv;
        p[2] = b + p[2] * inv;
        p[3] = a + p[3] * inv;
    }
    float AlphaAt(int x, int y) const {
        return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0.0f
                                                    : px_[(static_cast<std::size_t>(y) * w_ + x) * 4 + 3];
    }
    PixelImage ToImage() const {
        PixelImage image(w_, h_);
        auto& out = image.pixels();
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            // Undoes the premultiplication, so the image holds plain colours beside their alpha.
            // An empty pixel gets zero instead of a division by zero, and the added 0.5 rounds to
            // the nearest byte.
            const float a = px_[i + 3];
            const float inv = a > 0.0f ? 1.0f / a : 0.0f;
            for (int k = 0; k < 3; ++k)
                out[i + k] =
                    static_cast<std::uint8_t>(std::clamp(px_[i + k] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return image;
    }

private:
    int w_, h_;
    std::vector<float> px_;
};

// Fills a shape centred at (cx, cy) (pixels, top-left origin) with a colour function of the pixel.
template <typename ColourAt>
void FillShape(Canvas& canvas, const ShapeField& field, float cx, float cy, float reach, float outlineWidth,
               std::optional<Color> outline, ColourAt colourAt) {
    // Visits a square around the centre, a little larger than reach for the soft edge and cut to
    // the canvas. A reach below the shape's larger half size would crop it.
    const int x0 = std::max(0, static_cast<int>(cx - reach) - 1),
              x1 = std::min(canvas.width(), static_cast<int>(cx + reach) + 2);
    const int y0 = std::max(0, static_cast<int>(cy - reach) - 1),
              y1 = std::min(canvas.height(), static_cast<int>(cy + reach) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Measures from the middle of the pixel, hence the 0.5, and turns y upward.
            const float px = static_cast<float>(x) + 0.5f - cx, py = cy - (static_cast<float>(y) + 0.5f);
            const float d = field.Distance(px, py);
            // The edge is one pixel wide: full cover at d = -0.5 and deeper, half at 0, none from
            // 0.5 outward.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            Color c = colourAt(x, y, px, py);
            if (outline && outlineWidth > 0.0f) {
                // The outline is taken from the inside, so the shape does not grow. With a width
                // of 3, d = -1 gives inner 0, pure outline, and d = -4 gives 1, pure fill.
                const float inner = std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f);
                c = Color::Lerp(*outline, c, inner);
            }
            canvas.Over(x, y, c, coverage);
        }
    }
}

void DrawStar(Canvas& canvas, float cx, float cy, float size, Color fill, Color edge) {
    const float h = size * 0.5f;
    ShapeField star(Shape::Star, h, h, 0.0f);
    // Brightens the fill by about 14% at the top tip and darkens it by nearly as much at the feet.
    FillShape(canvas, star, cx, cy, h * 1.1f, std::max(1.0f, size * 0.1f), edge,
              [&](int, int, float, float py) { return Scale(fill, 1.0f + py / h * 0.15f); });
}

void DrawCrown(Canvas& canvas, float cx, float top, float width, Color fill, Color edge) {
    // The crown is about half as tall as wide: 2 * 0.28 = 0.56 of the width, measured down from
    // top.
    const float hx = width * 0.5f, hy = width * 0.28f;
    std::vector<P2> v =
        Scaled({{-1, -1}, {1, -1}, {1, 0.9f}, {0.5f, 0.1f}, {0, 1}, {-0.5f, 0.1f}, {-1, 0.9f}}, hx, hy);
    const float cy = top + hy;
    // These bounds may leave the image, for instance one row above it when top is 0; Canvas::Over
    // drops such pixels.
    const int x0 = static_cast<int>(cx - hx) - 1, x1 = static_cast<int>(cx + hx) + 2;
    const int y0 = static_cast<int>(top) - 1, y1 = static_cast<int>(top + 2 * hy) + 2;
    const float ew = std::max(1.0f, width * 0.06f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - cx, py = cy - (static_cast<float>(y) + 0.5f);
            const float d = PolygonDistance(v, px, py);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f)
                canvas.Over(x, y, Color::Lerp(edge, fill, std::clamp(0.5f - (d + ew), 0.0f, 1.0f)), coverage);
        }
}

// A colour glyph scaled into a box of side `box` centred at (cx, cy), with a soft shadow under it.
void DrawEmoji(Canvas& canvas, const ColorGlyphBitmap& g, float cx, float cy, float box) {
    // The longer side fills the box and the proportions stay: a 40 x 20 glyph in a box of 80 gets
    // scale 2 and becomes 80 x 40. The bitmap must not be empty.
    const float scale = box / static_cast<float>(std::max(g.width, g.height));
    const int dw = std::max(1, static_cast<int>(std::lround(g.width * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(g.height * scale)));
    const int left = static_cast<int>(std::lround(cx - dw * 0.5f)),
              top = static_cast<int>(std::lround(cy - dh * 0.5f));
    std::vector<float> out(static_cast<std::size_t>(dw) * dh * 4, 0.0f);
    // Clamping repeats the border pixels, so the smoothing may ask for a neighbour just outside
    // the bitmap. Multiplying by alpha before averaging keeps the hidden colour of transparent
    // pixels out of the edges.
    const auto source = [&g](int x, int y, int k) {
        x = std::clamp(x, 0, g.width - 1);
        y = std::clamp(y, 0, g.height - 1);
        const std::uint8_t* p = &g.rgba[(static_cast<std::size_t>(y) * g.width + x) * 4];
        const float a = p[3] / 255.0f;
        return k == 3 ? a : p[k] / 255.0f * a;  // premultiplied
    };
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float* o = &out[(static_cast<std::size_t>(y) * dw + x) * 4];
            if (scale >= 1.0f) {
                // Growing the font's bitmap: bilinear, so edges stay smooth.
                const float sx = (static_cast<float>(x) + 0.5f) / scale - 0.5f;
                // The half-pixel shifts line up pixel centres. At scale 2 the first target pixel
                // reads source position -0.25, between pixel -1, clamped to 0, and pixel 0.
                const float sy = (static_cast<float>(y) + 0.5f) / scale - 0.5f;
                const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
                for (int k = 0; k < 4; ++k) {
                    const float top = source(x0, y0, k) * (1 - fx) + source(x0 + 1, y0, k) * fx;
                    const float bottom = source(x0, y0 + 1, k) * (1 - fx) + source(x0 + 1, y0 + 1, k) * fx;
                    o[k] = top * (1 - fy) + bottom * fy;
                }
                continue;
            }
            // Shrinking: the average of the source pixels under the target pixel.
            const int sy0 = y * g.height / dh, sy1 = std::max(sy0 + 1, (y + 1) * g.height / dh);
            // Neighbouring ranges meet without gap or overlap: 10 source pixels into 4 give 0-2,
            // 2-5, 5-7 and 7-10, upper ends excluded. At least one pixel is read, so the count
            // below is never zero.
            const int sx0 = x * g.width / dw, sx1 = std::max(sx0 + 1, (x + 1) * g.width / dw);
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        o[k] += source(sx, sy, k);
            const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
            for (int k = 0; k < 4; ++k)
                o[k] /= n;
        }
    }
    const int shadow = std::max(1, static_cast<int>(box * 0.035f));
    // The whole shadow goes down before the glyph. In a single loop, shadow pixels shifted right
    // and down would land on glyph pixels already drawn.
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            const float a = out[(static_cast<std::size_t>(y) * dw + x) * 4 + 3];
            canvas.Over(left + x + shadow, top + y + shadow, {0, 0, 0, 0.35f}, a);
        }
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            const float* p = &out[(static_cast<std::size_t>(y) * dw + x) * 4];
            canvas.OverPremultiplied(left + x, top + y, p[0], p[1], p[2], p[3]);
        }
}

// A short text with the text font, centred at (cx, cy), fitted into maxWidth, outlined dark.
void DrawText(Canvas& canvas, std::string_view text, float cx, float cy, float height, float maxWidth,
              Color colour) {
    FontLibrary& fonts = FontLibrary::Instance();
    TextStyle style;
    style.richText = false;
    style.pixelSize = std::max(4, static_cast<int>(height));
    TextLayout layout = TextLayouter::Layout(text, style);
    if (layout.lines.empty())
        return;
    if (layout.width > maxWidth && layout.width > 0) {
        // Shrinks in proportion: size 40 at 200 pixels wide in a room of 100 becomes 20. The text
        // is laid out again because the run positions belong to the old size. The minimum of 4 may
        // still leave it wider than the room.
        style.pixelSize = std::max(4, static_cast<int>(style.pixelSize * maxWidth / layout.width));
        layout = TextLayouter::Layout(text, style);
        if (layout.lines.empty())
            return;
    }
    // Just the first line is drawn, so further lines of a text do not show.
    const TextLine& line = layout.lines.front();
    // Puts the middle between ascender and descent on cy, then lifts it slightly. With ascender
    // 16, line height 20 and size 16, that is cy + (16 - 4) / 2 - 0.96.
    const float baseline =
        cy + (layout.ascender - (layout.lineHeight - layout.ascender)) * 0.5f - layout.pixelSize * 0.06f;
    const float startX = cx - line.width * 0.5f;
    // One pixel of outline up to size 27, two from 28.
    const int ring = std::max(1, layout.pixelSize / 14);
    const Color dark{0.05f, 0.05f, 0.08f, 0.85f * colour.a};
    // The first pass lays the outline of the whole line, the second the letters. In one pass the
    // outline of a letter would darken the one before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TextRun& run : line.runs) {
            float x = startX + run.x;
            for (std::uint32_t c : run.codePoints) {
                // A glyph that cannot be had still moves the pen by its advance, so the letters
                // after it keep their places.
                const GlyphBitmap* g = fonts.Glyph(run.face, layout.pixelSize, c);
                if (!g) {
                    x += fonts.Advance(run.face, layout.pixelSize, c);
                    continue;
                }
                const int gx = static_cast<int>(std::lround(x)) + g->left;
                const int gy = static_cast<int>(std::lround(baseline)) - g->top;
                for (int y = 0; y < g->height; ++y)
                    for (int xx = 0; xx < g->width; ++xx) {
                        const float cov = g->coverage[static_cast<std::size_t>(y) * g->width + xx] / 255.0f;
                        if (cov <= 0.0f)
                            continue;
                        if (pass == 0) {
                            // Spreads the pixel over its neighbours at half strength. Where
                            // spreads overlap they add up, so the outline is dense beside the
                            // letter and thin at its rim.
                            for (int oy = -ring; oy <= ring; ++oy)
                                for (int ox = -ring; ox <= ring; ++ox)
                                    if (ox != 0 || oy != 0)
                                        canvas.Over(gx + xx + ox, gy + y + oy, dark, cov * 0.5f);
                        } else {
                            canvas.Over(gx + xx, gy + y, colour, cov);
                        }
                    }
                x += g->advance;
            }
        }
    }
}

// Passes over the two listed code points and returns the first other one, so a sequence of several
// is reduced to its first. The result is 0 when none is left.
std::uint32_t FirstCodePoint(std::string_view utf8) {
    const std::vector<std::uint32_t> cps = TextLayouter::Decode(utf8);
    for (std::uint32_t c : cps)
        if (c != 0xFE0F && c != 0x200D)
            return c;
    return 0;
}

Color PaletteOr(const Palette& palette, std::string_view name, Color fallback) {
    const auto c = palette.Find(name);
    return c ? *c : fallback;
}

}  // namespace

// Sizes of marks and glyphs derive from the smaller side, so a picture keeps its look at other
// resolutions. The variant seeds the ground pattern and affects nothing else.
PixelImage PicturePainter::Paint(const PictureDescription& d, int width, int height,
                                 const PictureOverlay& overlay, int variant, const Palette& palette) {
    width = std::max(1, width);
    height = std::max(1, height);
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float side = std::min(w, h);
    // A negative overlay count means "use the description's"; zero is a real choice and hides its
    // stars. The crown works differently: the overlay can add one but not remove it.
    const int stars = overlay.stars >= 0 ? overlay.stars : d.stars;
    const bool crown = overlay.crown || d.crown;

    const float inset = d.inset * side;
    // At least one pixel remains however large the inset is, because the distance functions divide
    // by these half sizes.
    const float hx = std::max(1.0f, w * 0.5f - inset), hy = std::max(1.0f, h * 0.5f - inset);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const ShapeField field(d.shape, hx, hy, d.corner);
    std::optional<Color> outline;
    // The overlay's ring replaces the description's outline and shows even if that one is
    // transparent. A transparent outline counts as none, since blending towards it would make the
    // rim fade out.
    if (overlay.ring)
        outline = overlay.ring;
    else if (d.outline.a > 0.0f)
        outline = d.outline;
    const float outlineWidth = std::max(1.0f, d.outlineWidth * side);
    if (d.shape != Shape::None) {
        FillShape(canvas, field, cx, cy, std::max(hx, hy), outlineWidth, outline,
                  [&](int x, int y, float px, float py) {
                      Color c = d.pattern != Pattern::None ? PatternColour(d, x, y, width, height, variant)
                                                           : d.fill;
                      if (d.shade && d.pattern == Pattern::None) {
                          // The factor is 1.2 at the top, 1.06 in the middle and 0.92 at the
                          // bottom. Patterned tiles skip it and keep their own colours.
                          c = Scale(c, 1.1f + py / hy * 0.14f - 0.04f);
                          // A soft gloss on the upper part.
                          const float g = EllipseDistance(px, py - hy * 0.42f, hx * 0.68f, hy * 0.36f);
                          // The white grows with the depth inside the gloss ellipse and stops at
                          // 0.18, so the gloss has no hard rim.
                          if (g < 0.0f)
                              c = Mix(c, {1, 1, 1, c.a}, std::min(0.18f, -g / (hy * 0.36f) * 0.4f));
                      }
                      if (d.edge > 0.0f) {
                          // Zero on the outermost pixels of the image, not of the shape. The
                          // darkened strip is one pixel wide up to a side of 48 and two at 96.
                          const float border = std::min(std::min(static_cast<float>(x), w - 1 - x),
                                                        std::min(static_cast<float>(y), h - 1 - y));
                          if (border < std::max(1.0f, side / 48.0f))
                              c = Scale(c, 1.0f - d.edge);
                      }
                      return c;
                  });
    }

    // The glyph: a colour emoji when the font exists, else the text (or nothing).
    const float glyphBox = d.glyphScale * side;
    // y is subtracted because a positive offset moves the glyph up while canvas rows count down.
    const float gx = cx + d.glyphOffset.x * w, gy = cy - d.glyphOffset.y * h;
    bool drewEmoji = false;
    if (!d.emoji.empty()) {
        if (const ColorGlyphBitmap* g = FontLibrary::Instance().EmojiGlyph(FirstCodePoint(d.emoji))) {
            DrawEmoji(canvas, *g, gx, gy, glyphBox);
            drewEmoji = true;
        }
    }
    if (!drewEmoji && !d.text.empty())
        DrawText(canvas, d.text, gx, gy, glyphBox * 0.95f, w * 0.86f, d.textColor);
    if (!d.label.empty())
        DrawText(canvas, d.label, cx, h - side * 0.16f, side * 0.2f, w * 0.9f, {1, 1, 1, 1});

    const Color gold = PaletteOr(palette, "mark.star", {1.0f, 0.82f, 0.25f, 1.0f});
    const Color goldEdge = PaletteOr(palette, "mark.edge", {0.42f, 0.24f, 0.02f, 1.0f});
    if (stars > 0) {
        // Stars shrink once the row would get too wide: on a 100-pixel square up to four are 20
        // pixels each, while five get 92 / 5 = 18.4.
        const float size = std::min(side * 0.2f, w * 0.92f / static_cast<float>(stars));
        const float y = h - size * 0.55f - side * 0.02f;
        // Centres the row on cx: three stars sit at -1, 0 and 1 steps, two at -0.5 and 0.5. A step
        // is 0.92 of a star, so neighbours sit close.
        for (int i = 0; i < stars; ++i)
            DrawStar(canvas, cx + (static_cast<float>(i) - (stars - 1) * 0.5f) * size * 0.92f, y, size, gold,
                     goldEdge);
    }
    if (d.pip) {
        const float r = side * 0.12f;
        ShapeField dot(Shape::Circle, r, r, 0.0f);
        // The centre lies a radius plus 4% of the side from the top and right edges, so the dot is
        // not cut off.
        FillShape(canvas, dot, w - r - side * 0.04f, r + side * 0.04f, r, std::max(1.0f, r * 0.25f), goldEdge,
                  [&](int, int, float, float) { return *d.pip; });
    }
    // Drawn last, so the crown covers whatever it meets along the top edge.
    if (crown)
        DrawCrown(canvas, cx, 0.0f, side * 0.36f, PaletteOr(palette, "mark.crown", gold), goldEdge);
    return canvas.ToImage();
}

// Keeps each pixel's alpha and whitens its colour, so drawn over the picture it lightens exactly
// that outline, soft edges included.
PixelImage PicturePainter::Silhouette(const PixelImage& image) {
    PixelImage out = image;
    auto& p = out.pixels();
    for (std::size_t i = 0; i < p.size(); i += 4)
        p[i] = p[i + 1] = p[i + 2] = 255;
    return out;
}

PixelImage PicturePainter::SoftDot(int size) {
    size = std::max(2, size);
    PixelImage out(size, size);
    auto& p = out.pixels();
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = Length(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* px = &p[(static_cast<std::size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = 255;
            // Alpha falls as a to the power 1.5, which fades out gently at the rim: halfway out it
            // is 0.354, or 90 of 255. Corners beyond the radius were clamped to 0.
            px[3] = static_cast<std::uint8_t>(std::sqrt(a) * a * 255.0f + 0.5f);
        }
    return out;
}

}  // namespace engine
