// Where the game clock is read from: the "date" header of the answer to a GET request. The address is
// configuration (config folder, time_source.json {"url": ...}) and must be https; without one the
// embedded service's own clock answers the same way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class WebTimeSource {
public:
    // The "date" header of the answer, or none when the request failed. An https source answers on
    // its own worker thread, so the receiver must hand the value over to the main thread safely.
    using Answer = std::function<void(std::optional<std::string> dateHeader)>;
    // Sends the request; the answer comes later or at once.
    using Request = std::function<void(Answer)>;

    static constexpr long kConnectTimeoutSeconds = 5;
    static constexpr long kTimeoutSeconds = 10;

    // The source the game uses: the configured address, else the embedded clock.
    static Request Configured();
    static std::filesystem::path ConfigurationFile();
    // The embedded service's clock: the current UTC time as an RFC 1123 date header.
    static std::string EmbeddedDateHeader();
    // A GET to an https address, answered with its "date" header; any other address is refused (none).
    static Request ForAddress(const std::string& url);
    static bool IsAllowedAddress(const std::string& url);

    // The value of a "date" header line ("Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n"), the name in any
    // case; none for any other line.
    static std::optional<std::string> DateHeaderValue(std::string_view headerLine);
    // The GET itself, blocking up to the time-outs: TLS verified, no redirects, https only. Safe on any
    // thread (it logs nothing); the reason of a failure goes to error when given.
    static std::optional<std::string> FetchDateHeader(const std::string& url, std::string* error);
};
