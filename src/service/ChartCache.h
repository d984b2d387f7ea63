// The client's local cache of game tables: one file per table, named by its file id in decimal digits
// only, written whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace service {

class ChartCache {
public:
    explicit ChartCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The cached text, or nothing when the id is not a decimal number, nothing is cached, or the text
    // does not parse as JSON. Throws std::runtime_error when a cached file cannot be read.
    std::optional<std::string> Read(const std::string& fileId) const;
    bool Write(std::int64_t fileId, const std::string& text) const;
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace service
