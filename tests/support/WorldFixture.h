// A test fixture with a fresh engine world per test, and a component that records its hooks.
#pragma once

#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// Every test gets its own world; it is destroyed (with all its objects and singletons) after the test.
class WorldTest : public ::testing::Test {
protected:
    // Runs n frames of 1/60 s.
    void Frames(int n) { world.RunFrames(n); }

    // For HookRecorder: declared before the world so it outlives the objects that write to it.
    std::vector<std::string> hookLog;
    engine::World world;
};

// Appends "<name>.<Hook>" to a shared list for every life-cycle hook it receives.
class HookRecorder : public engine::Component {
public:
    HookRecorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { log_.push_back(label_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string label_;
};

}  // namespace testing_support
