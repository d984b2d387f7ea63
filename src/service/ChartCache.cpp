// Game-table cache.
#include "service/ChartCache.h"

#include "service/SecureFile.h"

#include <nlohmann/json.hpp>

namespace service {
namespace {

bool IsDecimalId(const std::string& id) {
    if (id.empty() || id.size() > 18)
        return false;
    for (char c : id) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ChartCache::Read(const std::string& fileId) const {
    if (!IsDecimalId(fileId))
        return std::nullopt;
    auto text = SecureFile::Read(dir_ / fileId);
    if (!text || !nlohmann::json::accept(*text))
        return std::nullopt;
    return text;
}

bool ChartCache::Write(std::int64_t fileId, const std::string& text) const {
    if (fileId <= 0)
        return false;
    // A cache entry lost in a power failure is only downloaded again, so it is not flushed.
    return SecureFile::Write(dir_ / std::to_string(fileId), text, false);
}

}  // namespace service
