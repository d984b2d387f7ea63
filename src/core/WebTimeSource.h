// Where the game clock is read from: the "date" header of the answer to a GET request. The address is
// configuration (config folder, time_source.json {"url": ...}) and must be https; without one the
// embedded service's own clock answers the same way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class WebTimeSource {
public:
    // The "date" header of the answer, or none when the request failed.
    using Answer = std::function<void(std::optional<std::string> dateHeader)>;
    // Sends the request; the answer comes later or at once.
    using Request = std::function<void(Answer)>;

    // The source the game uses: the configured address, else the embedded clock.
    static Request Configured();
    static std::filesystem::path ConfigurationFile();
    // The embedded service's clock: the current UTC time as an RFC 1123 date header.
    static std::string EmbeddedDateHeader();
    // A request to an address: refused (none) unless it is https.
    static Request ForAddress(const std::string& url);
    static bool IsAllowedAddress(const std::string& url);
};
