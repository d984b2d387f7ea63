// The content check command: reads its options, runs the checker and prints what it found.
#include "app/CheckContentCommand.h"

#include <filesystem>
#include <ostream>

#include "data/tables/ContentChecker.h"
#include "engine/Log.h"
#include "engine/Paths.h"

// Runs the content check from the command line and turns its outcome into an exit status. Matches
// decides whether the arguments mean this command; Run then reads the options, makes sure the
// folder exists, lets ContentChecker collect the problems and prints them. Findings and help go to
// `out`, wrong usage to `err` with the help text behind it.
bool CheckContentCommand::Matches(const std::vector<std::string>& args) {
    return args.size() >= 2 && args[1] == name;
}

std::string CheckContentCommand::HelpText(const std::string& program) {
    return "usage: " + program + " " + name +
           " [--content-dir DIR]\n"
           "  checks every game table, text, resource name and stage of the content folder;\n"
           "  prints one line per problem and their count, and exits 1 when there is any\n";
}

int CheckContentCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string program = args.empty() ? "kestrava" : args.front();
    std::filesystem::path content = engine::Paths::ContentDir();
    // Starts at 2, behind the program and the command's name.
    for (std::size_t i = 2; i < args.size(); ++i) {
        // Without a folder after it, the option falls through to the unknown option branch and
        // ends with status 2. Given twice, the last folder counts.
        if (args[i] == "--content-dir" && i + 1 < args.size()) {
            content = args[++i];
        } else if (args[i] == "--help") {
            // Ends at once, so options after --help are not looked at.
            out << HelpText(program);
            return 0;
        } else {
            err << program << " " << name << ": unknown option \"" << args[i] << "\"\n" << HelpText(program);
            return 2;
        }
    }
    if (!std::filesystem::is_directory(content)) {
        err << program << " " << name << ": no content folder " << content.string() << "\n";
        return 2;
    }
    // The store's load lines are for developers; the command prints only what it found.
    engine::Log::SetLevel("err");
    const std::vector<ContentChecker::Problem> problems = ContentChecker(content).Run();
    for (const ContentChecker::Problem& problem : problems)
        out << problem.ToString() << "\n";
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << content.string()
        << "\n";
    return problems.empty() ? 0 : 1;
}
