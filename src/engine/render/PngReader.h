// Reads a PNG file into RGBA pixels (sprite pictures).
#pragma once

#include "engine/render/PixelImage.h"

#include <filesystem>
#include <memory>

namespace engine {

class PngReader {
public:
    // The picture, or null (logged) when the file is missing or not a readable PNG.
    static std::shared_ptr<PixelImage> Read(const std::filesystem::path& path);
};

}  // namespace engine
