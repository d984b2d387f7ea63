// Writing small private files whole or not at all: a temporary file in the same folder, readable by
// the owner only, flushed and renamed over the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace service {

class SecureFile {
public:
    // False when the file could not be written (the old one, if any, is left as it was). Without
    // flush the data may still sit in the system's buffers when the call returns (for caches).
    static bool Write(const std::filesystem::path& file, const std::string& contents, bool flush = true);
    // The whole file, or nothing when it is absent; throws std::runtime_error when it exists but
    // cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // The same, with a file that cannot be read logged under `owner` and answered as absent.
    static std::optional<std::string> ReadOrLog(const std::filesystem::path& file, std::string_view owner);
};

}  // namespace service
