// Stored settings: typed round trips through the file, a broken file, a crash in the middle of a save, and
// when changes reach the file (end of frame, Save, pause, quit).
#include "engine/Settings.h"

#include "engine/Paths.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using engine::Paths;
using engine::Settings;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Points the data folder at a fresh temporary folder and reloads the store from it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Paths::DataDir();
        std::string pattern = (fs::temp_directory_path() / "kestrava-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Paths::SetDataDir(dir_);
        Settings::Reload();
    }
    void TearDown() override {
        Paths::SetDataDir(previous_);
        Settings::Reload();
        fs::remove_all(dir_);
    }

    fs::path dir_;

private:
    fs::path previous_;
};

// Lets this process write only `bytes` bytes to any file, then stores a large value.
void SaveWithFileSizeLimit(rlim_t bytes) {
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    Settings::SetString("BIG", std::string(4096, 'x'));
    Settings::Save();
    std::exit(0);
}

}  // namespace

TEST_F(SettingsTest, ValuesKeepTheirTypesThroughTheFile) {
    Settings::SetInt("LastBattleSpeedIdx", 2);
    Settings::SetFloat("BGM", 0.1f);
    Settings::SetString("LOCALE", "KOR 한국어");
    Settings::SetInt("NEGATIVE", -7);
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();

    EXPECT_EQ(Settings::GetInt("LastBattleSpeedIdx"), 2);
    EXPECT_EQ(Settings::GetFloat("BGM"), 0.1f);
    EXPECT_EQ(Settings::GetString("LOCALE"), "KOR 한국어");
    EXPECT_EQ(Settings::GetInt("NEGATIVE"), -7);
    // A key read as another type gives the default.
    EXPECT_EQ(Settings::GetFloat("LastBattleSpeedIdx", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetInt("BGM", -1), -1);
    EXPECT_EQ(Settings::GetString("LastBattleSpeedIdx", "none"), "none");
    EXPECT_EQ(Settings::GetInt("MISSING", 42), 42);
}

TEST_F(SettingsTest, AWholeFloatStaysAFloat) {
    Settings::SetFloat("EFFECT", 1.0f);
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetFloat("EFFECT", -1.0f), 1.0f);
    EXPECT_EQ(Settings::GetInt("EFFECT", -1), -1);
}

TEST_F(SettingsTest, SetReplacesAndDeleteRemoves) {
    Settings::SetInt("A", 1);
    Settings::SetString("A", "text");
    Settings::SetInt("B", 2);
    Settings::SetFloat("C", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Settings::HasKey("C"));
    Settings::DeleteKey("B");
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("A"), "text");
    EXPECT_FALSE(Settings::HasKey("B"));

    Settings::DeleteAll();
    Settings::Save();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("A"));
    EXPECT_TRUE(fs::exists(Settings::FilePath()));
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsSavedWithoutFailing) {
    Settings::SetString("RAW", std::string("a\xff"
                                           "b"));
    EXPECT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_TRUE(Settings::HasKey("RAW"));
}

TEST_F(SettingsTest, ABrokenFileReadsAsEmptyAndIsKeptAside) {
    const std::string garbage = "{\"LOCALE\": \"KOR\", oops";
    std::ofstream(Settings::FilePath()) << garbage;
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("LOCALE"));
    fs::path aside = Settings::FilePath();
    aside += ".broken";
    EXPECT_EQ(ReadFile(aside), garbage);

    Settings::SetInt("IS_SIGN_OUT", 1);
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("IS_SIGN_OUT"), 1);

    std::ofstream(Settings::FilePath()) << "[1, 2]";  // valid JSON but not a store
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("IS_SIGN_OUT"));
}

// A file nested deeper than any the game writes is refused before anything walks it, and kept aside.
TEST_F(SettingsTest, AFileNestedTooDeepReadsAsEmptyAndIsKeptAside) {
    const std::string cases[] = {
        "{\"LOCALE\": \"KOR\", \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
        "{\"LOCALE\": \"KOR\", \"x\": " + std::string(64, '[') + std::string(64, ']') + "}",
    };
    for (const auto& text : cases) {
        std::ofstream(Settings::FilePath()) << text;
        Settings::Reload();
        EXPECT_FALSE(Settings::HasKey("LOCALE"));
        fs::path aside = Settings::FilePath();
        aside += ".broken";
        EXPECT_EQ(ReadFile(aside), text);
        fs::remove(aside);
    }
}

// The store is written without indentation, which would grow with the square of a value's nesting.
TEST_F(SettingsTest, ADeepValueIsWrittenBackCompactly) {
    const std::string text = "{\"x\": " + std::string(60, '[') + std::string(60, ']') + ", \"A\": 1}";
    std::ofstream(Settings::FilePath()) << text;
    Settings::Reload();
    ASSERT_EQ(Settings::GetInt("A"), 1);
    Settings::SetInt("B", 2);
    ASSERT_TRUE(Settings::Save());
    EXPECT_LT(ReadFile(Settings::FilePath()).size(), text.size() + 16);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("B"), 2);
}

TEST_F(SettingsTest, ACrashInTheMiddleOfASaveLeavesTheOldFileIntact) {
    Settings::SetString("LOCALE", "ENG");
    Settings::Save();
    const std::string before = ReadFile(Settings::FilePath());
    // The child may write only a few bytes: the kernel stops it with SIGXFSZ half-way through the save.
    EXPECT_EXIT(SaveWithFileSizeLimit(16), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFile(Settings::FilePath()), before);
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("LOCALE"), "ENG");
    EXPECT_FALSE(Settings::HasKey("BIG"));
    Settings::SetInt("AFTER", 1);  // the half-written temporary file is no obstacle
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("AFTER"), 1);
}

namespace {

// What reaches the file, and when: a frame's changes are written once at its end, an unchanged value
// writes nothing, and Save, a pause and a quit write at once.
class SettingsWriteTest : public SettingsTest {
protected:
    bool FileHas(const std::string& key) {
        return ReadFile(Settings::FilePath()).find("\"" + key + "\"") != std::string::npos;
    }
    fs::file_time_type Written() { return fs::last_write_time(Settings::FilePath()); }
};

}  // namespace

TEST_F(SettingsWriteTest, AFramesChangesAreWrittenOnceAtItsEnd) {
    engine::World world;
    Settings::SetInt("A", 1);
    Settings::SetInt("B", 2);
    Settings::SetString("C", "three");
    EXPECT_FALSE(fs::exists(Settings::FilePath()));
    EXPECT_TRUE(Settings::HasUnsavedChanges());
    world.Step(engine::World::kFixedStep);
    EXPECT_FALSE(Settings::HasUnsavedChanges());
    EXPECT_TRUE(FileHas("A") && FileHas("B") && FileHas("C"));

    // Setting what is already stored is no change: the next frame writes nothing.
    fs::last_write_time(Settings::FilePath(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = Written();
    Settings::SetInt("A", 1);
    Settings::SetString("C", "three");
    EXPECT_FALSE(Settings::HasUnsavedChanges());
    world.Step(engine::World::kFixedStep);
    EXPECT_EQ(Written(), before);

    Settings::DeleteKey("B");
    world.Step(engine::World::kFixedStep);
    EXPECT_FALSE(FileHas("B"));
}

TEST_F(SettingsWriteTest, SaveAPauseAndAQuitWriteAtOnce) {
    struct Case {
        const char* name;
        void (*write)(engine::World&);
    };
    const Case cases[] = {
        {"Save", [](engine::World&) { Settings::Save(); }},
        {"pause", [](engine::World& world) { world.SendApplicationPause(true); }},
        {"quit", [](engine::World& world) { world.SendApplicationQuit(); }},
    };
    engine::World world;
    for (const Case& c : cases) {
        Settings::SetString("LAST", c.name);
        c.write(world);
        EXPECT_FALSE(Settings::HasUnsavedChanges()) << c.name;
        EXPECT_NE(ReadFile(Settings::FilePath()).find(c.name), std::string::npos) << c.name;
    }
    // A resume is no reason to write.
    Settings::SetString("LAST", "resume");
    world.SendApplicationPause(false);
    EXPECT_TRUE(Settings::HasUnsavedChanges());
}

TEST_F(SettingsWriteTest, AWholeFloatReplacingAnIntOfTheSameValueIsAChange) {
    Settings::SetInt("V", 1);
    Settings::Save();
    Settings::SetFloat("V", 1.0f);
    EXPECT_TRUE(Settings::HasUnsavedChanges());
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetFloat("V", -1.0f), 1.0f);
}
