// The private file area: round trips, refused paths, deletes and failed writes.
#include "engine/FileArea.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using engine::FileArea;
using engine::Paths;
namespace fs = std::filesystem;

namespace {

// Points the data folder at a fresh temporary folder for one test.
class FileAreaTest : public ::testing::Test {
protected:
    // The old folder is read before it is replaced, so that TearDown can restore it.
    void SetUp() override {
        previous_ = Paths::DataDir();
        std::string pattern = (fs::temp_directory_path() / "kestrava-filearea-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Paths::SetDataDir(dir_);
    }
    void TearDown() override {
        // Restored before the delete, so the data folder never points at a folder that is gone.
        Paths::SetDataDir(previous_);
        fs::remove_all(dir_);
    }
    // Every entry below the data folder, as relative paths.
    std::vector<std::string> Entries() const {
        // Directory order is unspecified, so the names are sorted to compare with a fixed list. A
        // forgotten temporary file would appear here too.
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            names.push_back(fs::relative(e.path(), dir_));
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;

private:
    fs::path previous_;
};

}  // namespace

TEST_F(FileAreaTest, WritesReadBackAndReplaceWholeFiles) {
    const std::string text = "{\"name\":\"Üla 용사\",\"n\":1}\n";
    EXPECT_FALSE(FileArea::Exists("data/LastBattleData"));
    // The first text is longer than the second: if the file were overwritten in place without
    // being cut, the old tail would still be there. The second text also holds characters outside
    // ASCII.
    ASSERT_TRUE(FileArea::WriteText("data/LastBattleData", "a much longer first text"));
    ASSERT_TRUE(FileArea::WriteText("data/LastBattleData", text));
    EXPECT_EQ(FileArea::ReadText("data/LastBattleData"), text);
    EXPECT_TRUE(FileArea::Exists("data/LastBattleData"));
    // Exists answers for files only, so the folder on the way to one does not count.
    EXPECT_FALSE(FileArea::Exists("data"));
    EXPECT_EQ(FileArea::Root(), dir_ / "files");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"files", "files/data", "files/data/LastBattleData"}));
    EXPECT_FALSE(FileArea::ReadText("data/Missing"));
}

TEST_F(FileAreaTest, RefusesPathsThatLeaveTheArea) {
    int warnings = 0;
    // The handler holds a reference to the local counter, so it must be unsubscribed before this
    // test returns.
    int handle =
        engine::Log::Subscribe([&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning && text.find("refuses") != std::string::npos)
                ++warnings;
        });
    // Besides absolute paths and parent steps, the list covers backslashes, control characters,
    // empty parts, single dots and a trailing slash.
    const char* refused[] = {
        "",   "/etc/passwd", "../outside", "a/../../outside", "a\\b", "a\nb", "a\x7f", "a//b", "./a", "a/",
        "..", "a/.",         "\tx"};
    for (const char* path : refused) {
        // Fresh for each path, so a message from the previous round cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(FileArea::WriteText(path, "x", &error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(FileArea::ReadText(path)) << path;
        EXPECT_FALSE(FileArea::Delete(path)) << path;
    }
    engine::Log::Unsubscribe(handle);
    EXPECT_GE(warnings, static_cast<int>(std::size(refused)));
    EXPECT_FALSE(fs::exists(dir_ / "outside"));
    // A refused write stops before creating even the root folder.
    EXPECT_FALSE(fs::exists(dir_ / "files"));
    // Dots are refused only as a whole path part; ..c is an ordinary name that happens to begin
    // with two.
    EXPECT_TRUE(FileArea::IsSafeRelativePath("data/a.b/..c"));
}

TEST_F(FileAreaTest, DeleteTellsAMissingFileFromAFailure) {
    // Starts filled to show that Delete clears it. A false result with an empty message means the
    // file was not there; with a message, the delete failed, as it does for a folder.
    std::string error = "stale";
    EXPECT_FALSE(FileArea::Delete("data/none", &error));
    EXPECT_TRUE(error.empty());
    ASSERT_TRUE(FileArea::WriteText("data/one", "1"));
    EXPECT_FALSE(FileArea::Delete("data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FileArea::Delete("data/one", &error));
    EXPECT_FALSE(FileArea::Exists("data/one"));
}

TEST_F(FileAreaTest, AFailedWriteReportsWhyAndLeavesNoTemporaryFile) {
    fs::create_directories(dir_ / "files" / "data" / "busy" / "inner");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(FileArea::WriteText("data/busy", "text", &error));
    EXPECT_FALSE(error.empty());
    // The listing shows that the folder in the way and its content survived, and that nothing was
    // left beside them.
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"files", "files/data", "files/data/busy", "files/data/busy/inner"}));
}

TEST_F(FileAreaTest, LastWriteTimeCanBeSetAndRead) {
    ASSERT_TRUE(FileArea::WriteText("stamp", "x"));
    // The 250 ms show that the stored time keeps fractions of a second.
    DateTime when(2023, 12, 17, 10, 0, 0, 250, DateTimeKind::Utc);
    ASSERT_TRUE(FileArea::SetLastWriteTime("stamp", when));
    EXPECT_EQ(FileArea::LastWriteTimeUtc("stamp"), when);
    EXPECT_FALSE(FileArea::LastWriteTimeUtc("missing"));
}

namespace {

// A write killed before its rename leaves <name>.tmp.XXXXXX; the next start deletes such files, in
// every folder of the data folder, once they are old enough not to be a write still running.
TEST_F(FileAreaTest, LeftoverTemporaryFilesAreDeletedAtStart) {
    struct Case {
        const char* path;
        bool old;
        bool deleted;
    };
    // A leftover ends in .tmp. and exactly six letters or digits. The last row has six characters,
    // but the hyphen and exclamation mark rule it out.
    const Case cases[] = {
        {"settings.json.tmp.Ab12Cd", true, true},
        {"files/data/PlayerData.json.tmp.XYZ789", true, true},
        {"notifications.json.tmp.q1w2e3", false, false},  // a write that may still be running
        {"settings.json", true, false},
        {"files/report.tmp.txt", true, false},
        {"files/a.tmp.abc", true, false},     // not six characters
        {"files/a.tmp.ab-cd!", true, false},  // not what the writer makes
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / c.path;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        // One hour back is old enough to count as abandoned; the fresh file keeps its current time
        // and must stay.
        if (c.old)
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    int expected = 0;
    for (const auto& c : cases)
        expected += c.deleted ? 1 : 0;
    EXPECT_EQ(FileArea::RemoveLeftoverTemporaries(dir_), expected);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir_ / c.path), !c.deleted) << c.path;
    // A folder that does not exist counts as having nothing to delete.
    EXPECT_EQ(FileArea::RemoveLeftoverTemporaries(dir_ / "missing"), 0);
}

}  // namespace
