// What the fuzz targets share: the input as text, a private data folder for readers of files, and a
// trap that tells the fuzzer a rule was broken (a crash is found without it).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A data folder of this process only, made once with the log silenced; the data folder points at it.
inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetLevel("off");
        auto path = std::filesystem::temp_directory_path() / ("kestrava-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Paths::SetDataDir(path);
        return path;
    }();
    return folder;
}

// Writes the input as the named file of the data folder (replacing it, and a .broken one beside it).
inline std::filesystem::path WriteInput(const std::string& name, std::string_view text) {
    const std::filesystem::path file = DataFolder() / name;
    std::filesystem::path broken = file;
    broken += ".broken";
    std::error_code ignored;
    std::filesystem::remove(broken, ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

// A rule the target checks does not hold.
inline void Require(bool rule) {
    if (!rule)
        __builtin_trap();
}

}  // namespace fuzz
