// Paints a picture description into an RGBA image of a given size, in software, so the window and the
// headless renderer draw the very same pixels: anti-aliased shapes from distance functions, tile
// patterns with a little noise, glyphs from the colour emoji font or the text font, and marks.
#pragma once

#include "engine/Math.h"
#include "engine/art/PictureDescription.h"
#include "engine/render/PixelImage.h"

#include <optional>

namespace engine {

class Palette;

// What a drawing adds to its description: a unit's grade stars, a boss's crown, its attribute ring.
struct PictureOverlay {
    int stars = -1;  // -1: the description's own
    bool crown = false;
    std::optional<Color> ring;  // replaces the outline colour
    bool operator==(const PictureOverlay&) const = default;
};

class PicturePainter {
public:
    // The picture at width x height pixels; variant picks another noise of a pattern (neighbouring tiles
    // differ). The palette gives the marks' colours.
    static PixelImage Paint(const PictureDescription& description, int width, int height,
                            const PictureOverlay& overlay, int variant, const Palette& palette);
    // The same image in white with its own alpha (a hit flash drawn over a figure).
    static PixelImage Silhouette(const PixelImage& image);
    // A white disc whose alpha falls off toward its rim (glows, sparks, trails).
    static PixelImage SoftDot(int size);
};

}  // namespace engine
