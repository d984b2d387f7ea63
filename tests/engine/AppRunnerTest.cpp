// The executable's run: options, help, bad options, headless frames and the first scene.
#include "engine/AppRunner.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Runs the whole program in-process through AppRunner::Main and checks exit codes, output and what
// the first scene saw. The fixture registers a title scene holding a probe component, whose hooks
// write into this record. The record belongs to the fixture and not to the world, so it can still
// be read once Main has returned and the world is gone. Folder options change settings that
// outlive a run, so tests that set them put back values they saved beforehand.
struct RunRecord {
    int updates = 0;
    int lastFrame = 0;
    bool focused = false;
    bool quit = false;
    float lastDelta = 0;
};

// Copies what the hooks see into the record. The hooks use the pointer unchecked, so it has to be
// set before the first of them runs; the scene does so as soon as AddComponent returns.
class Probe : public Component {
public:
    RunRecord* record = nullptr;

protected:
    void Update() override {
        ++record->updates;
        record->lastFrame = Time::frameCount();
        record->lastDelta = Time::unscaledDeltaTime();
    }
    void OnApplicationFocus(bool focus) override { record->focused = focus; }
    void OnApplicationQuit() override { record->quit = true; }
};

class AppRunnerTest : public ::testing::Test {
protected:
    // The scene is registered from a callback handed to the runner, so nothing is created until a
    // run loads the scene. Both lambdas hold the fixture's this, which stays valid as the runner
    // is a member too.
    void SetUp() override {
        runner.SetContentRegistration([this](World&) {
            SceneManager::Register(
                0, "Title", [this] { GameObject::Create("probe")->AddComponent<Probe>()->record = &record; });
        });
    }
    // Puts a program name in front, as Main expects the full argument list. The list is taken by
    // value, so the caller's copy keeps its option at index 0.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "kestrava");
        return runner.Main(args, out, err);
    }

    AppRunner runner;
    RunRecord record;
    // Both streams keep their text between runs of one test, so a test that runs several times has
    // to clear them itself.
    std::ostringstream out, err;
};

TEST_F(AppRunnerTest, HeadlessRunsTheTitleSceneForTheGivenFrames) {
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--seed", "7"}), AppRunner::kOk);
    EXPECT_EQ(runner.framesRun(), 5);
    EXPECT_EQ(runner.platformName(), "headless");
    EXPECT_EQ(record.updates, 5);
    // Frames count from 1, so the last of five updates sees frame 5.
    EXPECT_EQ(record.lastFrame, 5);
    EXPECT_FLOAT_EQ(record.lastDelta, HeadlessPlatform::kStep);
    EXPECT_TRUE(record.focused);
    // The quit hook arrives although nothing asked to quit: reaching the frame limit ends the run
    // in the same orderly way.
    EXPECT_TRUE(record.quit);
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(AppRunnerTest, HelpListsEveryOption) {
    EXPECT_EQ(Run({"--help"}), AppRunner::kOk);
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--content-dir", "--service-dir", "--help"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    // Help ends the run before a scene gets to update.
    EXPECT_EQ(record.updates, 0);
}

TEST_F(AppRunnerTest, BadOptionsPrintTheHelpToErrAndExitTwo) {
    // The cases are an unknown option, missing values, a value that is no number, a negative
    // count, a seed too large for 32 bits, and empty folders. The first entry spells out its type
    // because the list's element type is deduced from it; the bare braces cannot supply one.
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                          {"--frames"},
                                          {"--frames", "x"},
                                          {"--frames", "-1"},
                                          {"--seed", "99999999999"},
                                          {"--data-dir", ""},
                                          {"--service-dir"},
                                          {"--service-dir", ""}}) {
        // Without this, the usage text of the case before would satisfy the check below.
        err.str("");
        EXPECT_EQ(Run(args), AppRunner::kBadOptions) << args[0];
        EXPECT_NE(err.str().find("Usage:"), std::string::npos);
    }
    EXPECT_EQ(record.updates, 0);
}

TEST_F(AppRunnerTest, FoldersComeFromTheOptions) {
    // Kept for the end of the test, because --content-dir changes a setting that lasts beyond the
    // run.
    const auto content = Paths::ContentDir();
    const auto dir = std::filesystem::temp_directory_path() / "kestrava-runner-test";
    // Zero frames are enough here: the folders are applied even when no frame runs.
    EXPECT_EQ(Run({"--headless", "--frames", "0", "--data-dir", dir.string(), "--content-dir", dir.string()}),
              AppRunner::kOk);
    EXPECT_EQ(Paths::DataDir(), dir);
    EXPECT_EQ(Paths::ContentDir(), dir);
    EXPECT_FALSE(Paths::ServiceDir().has_value());  // not chosen: none
    EXPECT_EQ(Run({"--headless", "--frames", "0", "--service-dir", (dir / "shared").string()}),
              AppRunner::kOk);
    EXPECT_EQ(Paths::ServiceDir(), dir / "shared");
    // Clears the chosen folder again, so that later tests find none, as this one did.
    Paths::SetServiceDir(std::nullopt);
    Paths::SetContentDir(content);
}

TEST_F(AppRunnerTest, TheStartDeletesTemporaryFilesLeftByInterruptedWrites) {
    const auto dir = std::filesystem::temp_directory_path() / "kestrava-runner-leftovers";
    std::filesystem::create_directories(dir / "files");
    const auto leftover = dir / "files" / "Hero.json.tmp.a1B2c3";
    // The temporary stream closes at the end of this statement, so the write is finished before
    // the file's time is changed below.
    std::ofstream(leftover) << "{";
    // Dates the file two hours back, so it stands for a write abandoned long before this start and
    // not for one under way.
    std::filesystem::last_write_time(leftover,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    const auto previous = Paths::DataDir();
    EXPECT_EQ(Run({"--headless", "--frames", "0", "--data-dir", dir.string()}), AppRunner::kOk);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // Restores the setting before the folder it points to is removed.
    Paths::SetDataDir(previous);
    std::filesystem::remove_all(dir);
}

// The options are valid, so the result is kFailed and not kBadOptions: a runner without registered
// content has no scene to start with.
TEST_F(AppRunnerTest, NoTitleSceneFails) {
    AppRunner bare;
    std::ostringstream o, e;
    EXPECT_EQ(bare.Main({"kestrava", "--headless", "--frames", "1"}, o, e), AppRunner::kFailed);
}

TEST(AppRunnerChoice, HeadlessWhenAskedWithoutDisplayOrWithoutWindowBackend) {
    AppOptions plain, asked;
    asked.headless = true;
    // A window needs three things at once: headless not asked for, and both flags true. Each line
    // below changes one of them, and that alone is enough to go headless.
    EXPECT_FALSE(AppRunner::ChooseHeadless(plain, true, true));
    EXPECT_TRUE(AppRunner::ChooseHeadless(asked, true, true));
    EXPECT_TRUE(AppRunner::ChooseHeadless(plain, false, true));
    EXPECT_TRUE(AppRunner::ChooseHeadless(plain, true, false));
}

// Asks to quit during the update of one chosen frame.
class QuitsAtFrame : public Component {
public:
    int frame = 3;

protected:
    void Update() override {
        if (Time::frameCount() == frame)
            Application::Quit();
    }
};

TEST(AppRunnerQuit, QuitEndsTheRunAfterThatFrame) {
    AppRunner runner;
    runner.SetContentRegistration([](World&) {
        SceneManager::Register(0, "Title", [] { GameObject::Create("q")->AddComponent<QuitsAtFrame>(); });
    });
    std::ostringstream o, e;
    // No --frames is given, so the end of the run has to come from the component. The count is 3
    // and not 2 because the frame that asks to quit is completed and counted.
    EXPECT_EQ(runner.Main({"kestrava", "--headless"}, o, e), AppRunner::kOk);
    EXPECT_EQ(runner.framesRun(), 3);
}

}  // namespace
