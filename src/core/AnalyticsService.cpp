// The analytics service stand-in.
#include "core/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// Appends each event to a local file as a JSON line stamped with the user id, which is held in one
// static for the whole process. An event logged before SetUserId carries an empty id.
std::string& userId() {
    static std::string id;
    return id;
}

}  // namespace

bool AnalyticsService::CheckDependencies() {
    return true;
}

void AnalyticsService::SetUserId(std::string_view id) {
    userId() = id;
}

std::string AnalyticsService::UserId() {
    return userId();
}

std::filesystem::path AnalyticsService::EventFile() {
    return engine::Paths::DataDir() / "analytics.jsonl";
}

bool AnalyticsService::LogEvent(std::string_view name, const std::vector<Param>& params) {
    // An array of pairs, unlike a JSON object, keeps the order and any repeated keys.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params)
        list.push_back({{"key", key}, {"value", value}});
    const nlohmann::json line = {{"event", name}, {"user_id", userId()}, {"params", std::move(list)}};
    const auto file = EventFile();
    engine::Paths::EnsureDir(file.parent_path());
    // One whole line per write, flushed, so a crash loses at most the event being written.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Indent -1 keeps the event on one line, and invalid UTF-8 is replaced where the default
    // handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // Tested after the flush, so a failed open, write or flush is caught.
    if (!out) {
        engine::Log::Warning("AnalyticsService: cannot write {}", file.string());
        return false;
    }
    return true;
}
