// Where the game clock is read from.
#include "core/WebTimeSource.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Paths.h"

std::filesystem::path WebTimeSource::ConfigurationFile() {
    return engine::Paths::ConfigDir() / "time_source.json";
}

std::string WebTimeSource::EmbeddedDateHeader() {
    return engine::DateTime::UtcNow().Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

bool WebTimeSource::IsAllowedAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

WebTimeSource::Request WebTimeSource::ForAddress(const std::string& url) {
    if (!IsAllowedAddress(url)) {
        engine::Log::Error("WebTimeSource: the time source address must be https");
        return [](Answer answer) { answer(std::nullopt); };
    }
    // The build carries no HTTP client: an https source cannot be reached, and that reads as a failure.
    return [](Answer answer) {
        engine::Log::Error("WebTimeSource: no HTTP client to reach the configured time source");
        answer(std::nullopt);
    };
}

WebTimeSource::Request WebTimeSource::Configured() {
    std::ifstream in(ConfigurationFile());
    if (in) {
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json.value("url", nlohmann::json()).is_string())
            return ForAddress(json["url"].get<std::string>());
        engine::Log::Error("WebTimeSource: {} is not a time source configuration",
                           ConfigurationFile().string());
        return [](Answer answer) { answer(std::nullopt); };
    }
    return [](Answer answer) { answer(EmbeddedDateHeader()); };
}
