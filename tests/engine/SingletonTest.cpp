// Singleton: found in the scene, created from its template, forgotten on destruction and quit, scoped
// to its world.
#include "engine/Singleton.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

// Managers live in the global namespace, as the game's do.
class TestManager : public engine::Singleton<TestManager> {
public:
    // InstanceCreatesOnceAndNamesTheObjectAfterTheType expects 1 here after two Instance() calls,
    // which shows that the second call found the component rather than waking another.
    int awakeCount = 0;
    std::string configured;

protected:
    void Awake() override {
        // The override replaces the base hook, so the base version has to be called by hand; it
        // runs before the count goes up.
        Singleton::Awake();
        ++awakeCount;
    }
};

// This type is kept apart from TestManager because only this one gets a template registered, so
// the two cover both ways Instance() can create a manager.
class TemplatedManager : public engine::Singleton<TemplatedManager> {
public:
    std::string setting;
};

namespace {

using namespace engine;
using testing_support::WorldTest;

using SingletonTest = WorldTest;

TEST_F(SingletonTest, InstanceFindsTheOneInTheScene) {
    auto* placed = GameObject::Create("placed")->AddComponent<TestManager>();
    EXPECT_TRUE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::Instance(), placed);
}

TEST_F(SingletonTest, InstanceCreatesOnceAndNamesTheObjectAfterTheType) {
    EXPECT_FALSE(TestManager::HasInstance());
    EXPECT_TRUE(TestManager::IsDestroyed());
    EXPECT_EQ(world.objectCount(), 0u);  // asking created nothing
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "TestManager");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(first->awakeCount, 1);
}

TEST_F(SingletonTest, InstanceUsesTheTemplateWhenThereIsOne) {
    // The key is "Prefabs/" followed by the type's name, which is how Instance() finds it. The
    // root is deliberately given another name, so the name check below proves that the object is
    // renamed after the type.
    Templates::Register("Prefabs/TemplatedManager", [](GameObject* parent) {
        GameObject* root = GameObject::Create("from template", parent);
        root->AddComponent<TemplatedManager>()->setting = "from template";
        return root;
    });
    TemplatedManager* m = TemplatedManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->setting, "from template");
    EXPECT_EQ(m->gameObject()->name(), "TemplatedManager");
}

TEST_F(SingletonTest, ASecondCopyRunsUnrecordedAndDestructionForgets) {
    auto* first = GameObject::Create("first")->AddComponent<TestManager>();
    auto* second = GameObject::Create("second")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), first);
    GameObject::Destroy(first->gameObject());
    EXPECT_TRUE(TestManager::HasInstance());  // forgotten when it leaves, at the end of the frame
    Frames(1);
    EXPECT_FALSE(TestManager::HasInstance());
    // The second copy was in the scene all along, yet HasInstance() was false: it reports only the
    // recorded instance. Instance() searches again and takes up the survivor instead of creating a
    // third.
    EXPECT_EQ(TestManager::Instance(), second);
}

TEST_F(SingletonTest, QuitForgetsTheInstance) {
    // The result is ignored; the call is there so that quitting has an instance to forget.
    TestManager::Instance();
    world.SendApplicationQuit();
    EXPECT_FALSE(TestManager::HasInstance());
}

TEST_F(SingletonTest, NoInstanceOutlivesItsWorld) {
    {
        // This world is nested inside the fixture's. The manager made below goes away with it at
        // the closing brace, and a world made afterwards must start without one too.
        World inner;
        TestManager::Instance();
        EXPECT_TRUE(TestManager::HasInstance());
    }
    EXPECT_FALSE(TestManager::HasInstance());
    World other;
    EXPECT_FALSE(TestManager::HasInstance());
}

}  // namespace
