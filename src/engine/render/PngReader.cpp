// PNG input through libpng's simplified reader.
#include "engine/render/PngReader.h"

#include "engine/Log.h"

#include <png.h>

#include <cstring>

namespace engine {

// Decodes a PNG in two steps: the header is read first, so the size can be checked before any
// pixel memory is allocated, then the pixels go straight into a new PixelImage. Each failure logs
// a warning and returns null.
std::shared_ptr<PixelImage> PngReader::Read(const std::filesystem::path& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Warning("Picture {} cannot be read: {}", path.string(), png.message);
        return nullptr;
    }
    // Set between the two steps, so libpng converts any PNG to the four bytes per pixel that
    // PixelImage holds.
    png.format = PNG_FORMAT_RGBA;
    // A picture larger than 8192 x 8192 is refused rather than allocated.
    if (png.width == 0 || png.height == 0 || png.width > 8192 || png.height > 8192) {
        // Leaving before the finishing read means libpng's state must be released here.
        png_image_free(&png);
        Log::Warning("Picture {} has an unusable size", path.string());
        return nullptr;
    }
    auto image = std::make_shared<PixelImage>(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means tightly packed rows, matching PixelImage's layout.
    if (!png_image_finish_read(&png, nullptr, image->pixels().data(), 0, nullptr)) {
        Log::Warning("Picture {} is broken: {}", path.string(), png.message);
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

}  // namespace engine
