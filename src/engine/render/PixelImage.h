// An RGBA image in memory with clipped, alpha-blended rectangle fills and coverage-mask blits.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixel rectangle with a top-left origin (rows grow downwards), in whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
};

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, four bytes per pixel (R, G, B, A).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    void Clear(Color color);
    // Blends the colour over the rectangle (clipped to the image and to clip).
    void Fill(PixelRect rect, Color color, const PixelRect& clip);
    // Blends the colour through an 8-bit coverage mask placed with its top-left at (x, y).
    void BlendMask(int x, int y, int maskWidth, int maskHeight, const std::uint8_t* mask, int maskPitch,
                   Color color, const PixelRect& clip);
    // The pixel at (x, y) as R, G, B, A bytes (0 outside the image).
    std::uint32_t PixelAt(int x, int y) const;
    PixelRect bounds() const { return {0, 0, width_, height_}; }

private:
    void BlendPixel(std::uint8_t* p, float r, float g, float b, float a);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
