// An RGBA image in memory with clipped, alpha-blended rectangle fills and coverage-mask blits.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <utility>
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
    PixelImage() : serial_(NextSerial()) {}
    PixelImage(int width, int height) : serial_(NextSerial()) { Resize(width, height); }
    // Copies and moves are other images: each keeps a serial of its own.
    PixelImage(const PixelImage& o)
        : width_(o.width_), height_(o.height_), pixels_(o.pixels_), serial_(NextSerial()) {}
    PixelImage(PixelImage&& o) noexcept
        : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)), serial_(NextSerial()) {}
    PixelImage& operator=(const PixelImage& o) {
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = o.pixels_;
        serial_ = NextSerial();
        return *this;
    }
    PixelImage& operator=(PixelImage&& o) noexcept {
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = std::move(o.pixels_);
        serial_ = NextSerial();
        return *this;
    }
    // Unique for the process's lifetime: a backend's texture cache tells a new image at an old address.
    std::uint64_t serial() const { return serial_; }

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
    // A copy turned by degrees counter-clockwise about the centre (mirrored left to right first when
    // flipX), in a canvas just large enough to hold it.
    PixelImage Turned(float degrees, bool flipX) const;

private:
    void BlendPixel(std::uint8_t* p, float r, float g, float b, float a);

    static std::uint64_t NextSerial();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
