// A fresh engine world per test over a private, empty data folder (stored settings, config, files).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/TextManager.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace core_test {

// Chooses the data folder before the world is built, so nothing a test stores outlives it.
class PrivateDataFolder {
public:
    PrivateDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("kestrava-core-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Paths::SetDataDir(root);
        engine::Settings::Reload();
    }
    ~PrivateDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

class CoreWorldTest : public ::testing::Test {
protected:
    // The text table is process-wide: a test that loads texts must not leave them to the next one.
    ~CoreWorldTest() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    void Frames(int n) { world.RunFrames(n); }

    PrivateDataFolder data;
    engine::World world;
};

}  // namespace core_test
