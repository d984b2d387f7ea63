// The drawn pictures of sprite names: each description painted once per size and kept, so a frame only
// copies images. Sizes are rounded up to a few steps, so a picture drawn at many sizes is painted only a
// few times. The names drawn as named panels (no picture, no description) are noted for checks.
#pragma once

#include "engine/art/PictureBook.h"
#include "engine/art/PicturePainter.h"
#include "engine/render/PixelImage.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Pictures {
public:
    // The picture of a name at about that pixel size; null when the name has no description.
    static std::shared_ptr<const PixelImage> Get(std::string_view name, float width, float height,
                                                 const PictureOverlay& overlay = {}, int variant = 0);
    // The white silhouette of the same picture (for flashes).
    static std::shared_ptr<const PixelImage> Silhouette(std::string_view name, float width, float height,
                                                        const PictureOverlay& overlay = {});
    static const PictureDescription* Find(std::string_view name);
    // A soft white disc (glows, sparks, trails).
    static const PixelImage& SoftDot();
    // The pixel size a picture is painted at for a drawn size.
    static int PaintedSize(float pixels);
    // Paints every exact name of the book once at that size (start-up warm-up, checks); answers how many.
    static int PaintAll(int size);
    // Forgets every painted picture (the next draw paints again).
    static void Clear();
    static std::size_t paintedCount();

    // Names drawn as named panels since the last ClearPanelNames.
    static void NotePanel(std::string_view name);
    static const std::set<std::string>& panelNames();
    static void ClearPanelNames();
};

}  // namespace engine
