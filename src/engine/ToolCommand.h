// What the game's tool commands (`kestrava <command> ...`) share: reading their options, the usage on a
// bad option, the help, the content folder and the log level, and the window when one is asked for.
#pragma once

#include <charconv>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Platform;

class ToolCommand {
public:
    using WindowFactory = std::function<std::unique_ptr<Platform>()>;
    // The options every command reads: --help, --window, --headless, --content-dir DIR, --log LEVEL.
    struct Common {
        bool help = false;
        bool window = false;
        std::optional<std::string> contentDir;
        std::string logLevel;
    };
    // Hands out the argument after the current option; none (with the error set) when there is none.
    using Value = std::function<const std::string*()>;
    // Reads one option of the command's own; false with the error for an unknown or broken one.
    using OwnOption = std::function<bool(const std::string& option, const Value& value, std::string& error)>;

    // Reads every option after the command's name: the common ones into common, the others through readOwn.
    static bool ReadOptions(const std::vector<std::string>& args, Common& common, const OwnOption& readOwn,
                            std::string& error);
    // The text as a whole number of T; false for anything else.
    template <typename T>
    static bool ReadNumber(const std::string& text, T& value) {
        const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
        return failed == std::errc() && end == text.data() + text.size();
    }
    // The command's opening: options that did not read give the reason and the usage (status 2), --help
    // the usage (status 0); otherwise the content folder and the log level are applied and none returned.
    static std::optional<int> Begin(const std::vector<std::string>& args, const char* name, bool parsed,
                                    const std::string& error, const Common& common, const std::string& usage,
                                    std::ostream& out, std::ostream& err);
    // The window when one is asked for; none (logged, so the command runs headless) when none opens.
    static std::unique_ptr<Platform> OpenWindow(const Common& common, const WindowFactory& factory);
    // The program's name as the command line gives it.
    static std::string Program(const std::vector<std::string>& args);
};

}  // namespace engine
