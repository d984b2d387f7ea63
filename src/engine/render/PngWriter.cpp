// PNG output through libpng, written to a temporary file and renamed so a reader never sees half a file.
#include "engine/render/PngWriter.h"

#include "engine/Log.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace engine {

namespace {
// Encodes an image as an 8-bit RGBA PNG and puts it at the wanted path in one step. Write refuses
// an empty frame, opens a ".part" file beside the target and has WriteRows push the pixels through
// libpng. The temporary file is renamed to the target once both encoding and closing have
// succeeded; a failure in either, or in the rename, removes it.
bool WriteRows(std::FILE* file, const PixelImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    auto* base = const_cast<png_bytep>(image.pixels().data());
    // The cast comes first so the offset is computed in size_t: at width 3, row 2 starts at byte 2
    // * 3 * 4 = 24.
    for (int y = 0; y < image.height(); ++y)
        rows[y] = base + static_cast<std::size_t>(y) * image.width() * 4;
    // libpng reports errors by jumping back here. The jump point must be set before the calls
    // below, and the row table is built above it so the jump cannot skip its destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool PngWriter::Write(const std::filesystem::path& path, const PixelImage& image) {
    if (image.width() <= 0 || image.height() <= 0) {
        Log::Error("Screenshot {}: the frame is empty", path.string());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        Log::Error("Screenshot {}: cannot open the file for writing", path.string());
        return false;
    }
    const bool ok = WriteRows(file, image);
    // Close even after a failed encode, so the file is not still open when it is removed. Buffered
    // bytes may reach the disk only now, so a failing close counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        std::filesystem::remove(temp, ec);
        Log::Error("Screenshot {}: writing the PNG failed", path.string());
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        Log::Error("Screenshot {}: cannot move the file into place", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
