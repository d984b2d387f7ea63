// The service's time texts: ISO 8601 UTC with milliseconds ("2024-05-01T10:20:30.123Z").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace service {

class IsoTime {
public:
    // Milliseconds since 1970-01-01 00:00 UTC as text.
    static std::string Format(std::int64_t unixMs);
    // Reads "yyyy-MM-ddTHH:mm:ss[.fff]Z" (or a blank in place of 'T'; an offset "+09:00" or "+0900" in
    // place of 'Z'; no zone meaning UTC) as the UTC instant.
    static std::optional<std::int64_t> Parse(std::string_view text);
    // The wall clock now, in milliseconds since 1970.
    static std::int64_t NowMs();
};

}  // namespace service
