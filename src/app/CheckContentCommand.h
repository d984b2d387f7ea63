// The command `kestrava check-content [--content-dir DIR]`: checks the data set of the content folder and
// prints one line per problem ("Battle 12 enemy_ids: no Enemy row 2099") and the count at the end.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CheckContentCommand {
public:
    static constexpr const char* name = "check-content";

    // The command line names this command (its first argument after the program).
    static bool Matches(const std::vector<std::string>& args);
    // Exit status 0 when the data set has no problem, 1 when it has any, 2 for a bad option.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string HelpText(const std::string& program);
};
