// The analytics service stand-in: each event with its parameters becomes one JSON line of
// <data folder>/analytics.jsonl, in the order sent; nothing leaves the machine.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AnalyticsService {
public:
    using Param = std::pair<std::string, std::string>;

    // The platform's dependency check; the stand-in needs nothing and is always available.
    static bool CheckDependencies();
    // The user id carried by every later event ("" until set).
    static void SetUserId(std::string_view id);
    static std::string UserId();
    // Appends {"event", "user_id", "params": [{"key", "value"}...]} as one line; false (logged) when the
    // file cannot be written.
    static bool LogEvent(std::string_view name, const std::vector<Param>& params);
    static std::filesystem::path EventFile();
};
