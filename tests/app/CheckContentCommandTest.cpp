// The check-content command: its exit status and last line for a sound folder, a broken one and bad
// options.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CheckContentCommand.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

// The tests call CheckContentCommand::Run with a whole argument list and two string streams, so
// the exit status, the report and the error text are all read inside the test process. Status 0
// goes with no problems, 1 with problems found and 2 with refused options. LastLine cuts the
// summary off the end of the report so that it can be compared whole, while the problem lines
// above it are searched for.
std::string LastLine(const std::string& text) {
    // Trailing newlines are skipped first: "a\nb\n" gives end 2 and start 1, so the result is "b".
    // A text without an inner newline is taken from index 0.
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(CheckContentCommandTest, TheShippedContentPassesWithACountOfNone) {
    std::ostringstream out, err;
    const std::string dir = engine::Paths::ContentDir().string();
    EXPECT_EQ(CheckContentCommand::Run({"kestrava", "check-content", "--content-dir", dir}, out, err), 0)
        << out.str() << err.str();
    EXPECT_EQ(LastLine(out.str()), "0 problems in " + dir);
}

TEST(CheckContentCommandTest, ABrokenFolderPrintsEachProblemAndFails) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("kestrava_check_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The edits below go to a copy, so the shipped content stays as the other test expects it.
    fs::copy(engine::Paths::ContentDir(), dir, fs::copy_options::recursive);
    fs::remove(dir / "tables" / "Const.json");
    // The temporary stream closes at the end of this statement, so the file is complete before Run
    // reads it.
    std::ofstream(dir / "tables" / "Attendance.json") << R"({"rows": []})";
    std::ostringstream out, err;
    EXPECT_EQ(
        CheckContentCommand::Run({"kestrava", "check-content", "--content-dir", dir.string()}, out, err), 1);
    EXPECT_NE(out.str().find("Const: the table is missing\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Attendance: the table is empty\n"), std::string::npos) << out.str();
    EXPECT_EQ(LastLine(out.str()), "2 problems in " + dir.string());
    fs::remove_all(dir);
}

TEST(CheckContentCommandTest, BadOptionsAreRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"kestrava", "check-content", "--fast"},
          std::vector<std::string>{"kestrava", "check-content", "--content-dir", "/no/such/folder"}}) {
        std::ostringstream out, err;
        // The last argument names the failing case, as both go through the same lines.
        EXPECT_EQ(CheckContentCommand::Run(args, out, err), 2) << args.back();
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_TRUE(CheckContentCommand::Matches({"kestrava", "check-content"}));
    EXPECT_FALSE(CheckContentCommand::Matches({"kestrava", "sim-fight"}));
}

}  // namespace
