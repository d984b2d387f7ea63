// The debug log (spdlog underneath) and the log stream components can subscribe to.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Kinds of log entries, as the log stream hands them to listeners.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    // condition text, stack text, kind
    using Listener = std::function<void(const std::string&, const std::string&, LogType)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Exception, fmt::format(format, std::forward<Args>(args)...));
    }

    // Writes one entry to the debug log and hands it to every listener (stack text empty).
    static void Write(LogType type, const std::string& condition, const std::string& stack = {});

    // Adds a listener of the log stream; the answer is the handle to remove it with.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int handle);

    // Sets the lowest kind written to the debug log's sink ("trace", "debug", "info", "warn", "error", "off").
    static void SetLevel(std::string_view level);
};

}  // namespace engine
