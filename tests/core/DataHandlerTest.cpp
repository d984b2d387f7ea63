// The local file store: atomic replace (a writer killed mid-write leaves the old file or the new), moves,
// missing files, unsafe names and failed writes.
#include "core/DataHandler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"

namespace {

// Gives each test its own data folder and collects the warnings and errors logged while it runs,
// so a test can also prove that nothing was reported.
class DataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders. Whatever an earlier run left under the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("kestrava-datahandler-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Paths::SetDataDir(root);
        handle =
            engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning || type == engine::LogType::Error)
                    warnings.push_back(text);
            });
    }
    void TearDown() override {
        // The subscribed callback holds this fixture, so it has to be removed before the fixture
        // is destroyed.
        engine::Log::Unsubscribe(handle);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::vector<std::string> warnings;
    int handle = 0;
};

TEST_F(DataHandlerTest, FirstSaveCreatesTheFolderAndLaterSavesReplace) {
    // SetUp creates only the root. The first save has to make the data folder below it.
    ASSERT_FALSE(std::filesystem::exists(root / "data"));
    DataHandler::SaveData("{\"round\":3,\"battle\":[1,2,3]}", "LastBattleData");
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "data" / "LastBattleData"));
    DataHandler::SaveData("{}", "LastBattleData");
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), "{}");
    // Only the file itself remains: the temporary copy was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "data"), {}), 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DataHandlerTest, TextRoundTripsAsUtf8) {
    // The text mixes two- and three-byte characters with one four-byte character, written as
    // escapes, so every multi-byte length of UTF-8 is covered.
    const std::string text = "닉네임 日本語 Ação \xF0\x9F\x90\x89";
    DataHandler::SaveData(text, "LastBattleData");
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), text);
    std::ifstream raw(root / "data" / "LastBattleData", std::ios::binary);
    // get() returns the byte as a value from 0 to 255, while a plain char may be negative. Without
    // the cast the first byte of the Korean text, 0xEB, could compare unequal.
    EXPECT_EQ(raw.get(), static_cast<unsigned char>(text[0]));  // no byte-order mark in front
}

TEST_F(DataHandlerTest, TheFileTakesTheGivenLastWriteTimeAsUtc) {
    DataHandler::SaveData("x", "LastBattleData",
                          engine::DateTime(2026, 1, 9, 12, 30, 15, engine::DateTimeKind::Utc));
    struct stat info {};
    ASSERT_EQ(::stat((root / "data" / "LastBattleData").c_str(), &info), 0);
    // These are the Unix seconds of 2026-01-09 12:30:15 in UTC. If the time were taken as local,
    // the value would be off by the machine's zone offset.
    EXPECT_EQ(info.st_mtim.tv_sec, 1767961815);
}

TEST_F(DataHandlerTest, MissingFileIsNotAnError) {
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), std::nullopt);
    EXPECT_FALSE(DataHandler::DeleteData("LastBattleData"));
    DataHandler::SaveData("x", "LastBattleData");
    EXPECT_TRUE(DataHandler::DeleteData("LastBattleData"));
    // The second delete finds nothing and answers false, so the result tells whether a file was
    // really removed.
    EXPECT_FALSE(DataHandler::DeleteData("LastBattleData"));
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), std::nullopt);
    EXPECT_TRUE(warnings.empty());
}

// Adds nothing to Component. It exists only to have an object that can run the load routine.
class Reader : public engine::Component {};

TEST_F(DataHandlerTest, LoadDataAnswersOnceThenEndsAFrameLater) {
    // The fixture sets up no world, so the test makes one to hold the object and to step frames.
    engine::World world;
    auto* reader = engine::GameObject::Create("reader")->AddComponent<Reader>();
    std::vector<std::optional<std::string>> answers;
    auto missing = reader->StartRoutine(DataHandler::LoadData(
        "LastBattleData", [&](std::optional<std::string> text) { answers.push_back(text); }));
    // The answer arrives inside StartRoutine, before a frame has run. For a missing file the
    // routine is also finished by then.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_FALSE(missing.IsRunning());

    DataHandler::SaveData("{\"round\":2}", "LastBattleData");
    auto found = reader->StartRoutine(DataHandler::LoadData(
        "LastBattleData", [&](std::optional<std::string> text) { answers.push_back(text); }));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], "{\"round\":2}");
    // With a file present the routine answers at once too, but stays alive until the next frame.
    // The count checked after that frame shows that it does not answer twice.
    EXPECT_TRUE(found.IsRunning());
    world.RunFrames(1);
    EXPECT_FALSE(found.IsRunning());
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(DataHandlerTest, AnInterruptedWriteLeavesTheOldFile) {
    DataHandler::SaveData("old", "LastBattleData");
    // What a crash mid-write leaves behind: a partial temporary copy that was never renamed.
    std::ofstream(root / "data" / ".LastBattleData.writing") << "{\"rou";
    // Reading ignores the partial copy, and the next save succeeds although that copy is still
    // lying there.
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), "old");
    DataHandler::SaveData("new", "LastBattleData");
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), "new");
}

TEST_F(DataHandlerTest, OnlyPlainFileNamesAreAccepted) {
    // The names cover the empty name, the two dot entries, both kinds of slash and an absolute
    // path. The backslash is refused even where the file system would take it as an ordinary
    // character.
    for (const char* name : {"", ".", "..", "../escape", "sub/file", "..\\escape", "/tmp/abs"}) {
        DataHandler::SaveData("x", name);
        EXPECT_EQ(DataHandler::ReadData(name), std::nullopt) << name;
        EXPECT_FALSE(DataHandler::DeleteData(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "escape"));
    // Three calls are made for each name, but two warnings are expected for each, which gives 14
    // for the seven names.
    EXPECT_EQ(warnings.size(), 7u * 2u);
}

TEST_F(DataHandlerTest, AFailedWriteIsLoggedAndSwallowed) {
    // The data folder cannot be created where a plain file stands.
    std::ofstream(root / "data") << "not a folder";
    DataHandler::SaveData("x", "LastBattleData");
    ASSERT_EQ(warnings.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(warnings[0].rfind("Failed To PlayerInfo Data to: ", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("Error: ", 0), 0u);
    // No slash may appear in the message, which keeps the full path of the folder out of the log.
    EXPECT_EQ(warnings[0].find('/'), std::string::npos);
    EXPECT_EQ(DataHandler::ReadData("LastBattleData"), std::nullopt);
}

TEST_F(DataHandlerTest, AWriterKilledMidWriteLeavesTheOldFileOrTheNew) {
    // Two large texts written in turn by another process, which is killed at odd moments.
    const std::string first(300000, 'a');
    // Different letters and lengths make a mixed or cut file differ from both texts.
    const std::string second(200000, 'b');
    // A complete file has to exist before the first kill, since a writer stopped before its first
    // rename leaves only this one to read.
    DataHandler::SaveData(first, "LastBattleData");
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot return into the test framework and
            // run the remaining tests a second time.
            for (int i = 0;; ++i)
                DataHandler::SaveData(i % 2 ? first : second, "LastBattleData");
        }
        // The delay grows from 700 to 10721 microseconds over the twelve rounds, so the kill lands
        // at different points of the write.
        std::this_thread::sleep_for(std::chrono::microseconds(700 + 911 * kill));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it has ended before the file is read.
        waitpid(writer, &status, 0);
        const std::optional<std::string> text = DataHandler::ReadData("LastBattleData");
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == first || *text == second) << "a torn file of " << text->size() << " bytes";
    }
}

TEST_F(DataHandlerTest, AMoveReplacesTheTargetAndRefusesWhatIsMissingOrUnsafe) {
    DataHandler::SaveData("old", "LastBattleData.broken");
    DataHandler::SaveData("record", "LastBattleData");
    // The target already holds "old", so the move has to replace it and not fail on an existing
    // file.
    EXPECT_TRUE(DataHandler::MoveData("LastBattleData", "LastBattleData.broken"));
    EXPECT_FALSE(DataHandler::ReadData("LastBattleData"));
    EXPECT_EQ(DataHandler::ReadData("LastBattleData.broken"), "record");
    // The source was moved away above, so this call is refused for a missing file. The next one
    // has a source but an unsafe target, and must leave that source in place.
    EXPECT_FALSE(DataHandler::MoveData("LastBattleData", "elsewhere"));
    EXPECT_FALSE(DataHandler::MoveData("LastBattleData.broken", "../escaped"));
    EXPECT_TRUE(DataHandler::ReadData("LastBattleData.broken"));
}

}  // namespace
