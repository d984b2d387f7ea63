// Writes RGBA pixels as a PNG file (screenshots of both backends).
#pragma once

#include "engine/render/PixelImage.h"

#include <filesystem>

namespace engine {

class PngWriter {
public:
    // Writes the image (rows top to bottom); false with a log line when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const PixelImage& image);
};

}  // namespace engine
