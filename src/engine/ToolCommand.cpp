// The tool commands' shared options and opening.
#include "engine/ToolCommand.h"

#include <ostream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Platform.h"

namespace engine {

// A command passes its arguments through ReadOptions, gives the result to Begin, and goes on to
// OpenWindow only if Begin returns no exit status. The first two arguments are the program and the
// command name, so options start at index 2. Later options override earlier ones, as with --window
// and --headless.
bool ToolCommand::ReadOptions(const std::vector<std::string>& args, Common& common, const OwnOption& readOwn,
                              std::string& error) {
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Taking a value moves i itself, so the loop does not read that argument again as an
        // option. The next argument is taken whatever it looks like: "--log --help" sets the level
        // to "--help". The pointer refers into args.
        const Value value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help") {
            common.help = true;
        } else if (arg == "--window") {
            common.window = true;
        } else if (arg == "--headless") {
            common.window = false;
        } else if (arg == "--content-dir" || arg == "--log") {
            const std::string* text = value();
            if (!text)
                return false;
            if (arg == "--log")
                common.logLevel = *text;
            else
                common.contentDir = *text;
        } else if (!readOwn(arg, value, error)) {
            // A reason already set, such as a missing value, is kept; only a refusal without one
            // is reported as an unknown option.
            if (error.empty())
                error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::optional<int> ToolCommand::Begin(const std::vector<std::string>& args, const char* name, bool parsed,
                                      const std::string& error, const Common& common,
                                      const std::string& usage, std::ostream& out, std::ostream& err) {
    // A failed parse outranks --help, so "--help --bogus" prints the error and usage to err and
    // returns 2.
    if (!parsed) {
        err << Program(args) << " " << name << ": " << error << "\n" << usage;
        return 2;
    }
    if (common.help) {
        out << usage;
        return 0;
    }
    if (common.contentDir)
        Paths::SetContentDir(*common.contentDir);
    Log::SetLevel(common.logLevel);
    return std::nullopt;
}

std::unique_ptr<Platform> ToolCommand::OpenWindow(const Common& common, const WindowFactory& factory) {
    if (!common.window)
        return nullptr;
    // A missing factory is treated like one that opens nothing: a warning and null. A command that
    // never asked for a window gets null without the warning.
    std::unique_ptr<Platform> platform = factory ? factory() : nullptr;
    if (!platform)
        Log::Warning("The window could not be opened; the command runs headless");
    return platform;
}

std::string ToolCommand::Program(const std::vector<std::string>& args) {
    return args.empty() ? "kestrava" : args.front();
}

}  // namespace engine
