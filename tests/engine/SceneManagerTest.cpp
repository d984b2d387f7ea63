// Scene loads over frames, objects kept across loads, and finding components in the loaded scenes.
#include "engine/SceneManager.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::HookRecorder;
using testing_support::WorldTest;

namespace {

// Registers three small scenes and checks how loading one replaces the objects of the last.
// LoadSceneAsync returns an operation that advances as frames run: the first frame brings it to
// 0.9, and the next one swaps the scenes unless activation is held back. The empty marker
// components give the type searches something to find, and ObjectRef tells whether an object has
// been destroyed. The final test covers look-ups by name, which need no scene load.
class TitleScreen : public Component {};
class Lobby : public Component {};
class Persistent : public Component {};

class SceneManagerTest : public WorldTest {
protected:
    void SetUp() override {
        SceneManager::Register(0, "Title", [] { GameObject::Create("title")->AddComponent<TitleScreen>(); });
        // Captures the fixture because the probe writes to its hookLog when the scene is built, so
        // this scene must not be loaded after the fixture is gone.
        SceneManager::Register(1, "Main", [this] {
            GameObject::Create("lobby")->AddComponent<Lobby>();
            GameObject::Create("probe")->AddComponent<HookRecorder>(hookLog, "lobby");
        });
        // An empty scene: whatever is found after loading it was carried over from before.
        SceneManager::Register(2, "Battle", [] {});
    }

    void LoadNow(int index) {
        AsyncOperation op = SceneManager::LoadSceneAsync(index);
        for (int i = 0; i < 5 && !op.isDone(); ++i)
            Frames(1);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(op.isDone());
    }
};

TEST_F(SceneManagerTest, LoadRunsOverFramesAndReplacesTheOldScene) {
    LoadNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
    // A raw pointer could not be tested after the old scene is destroyed; the reference turns
    // false instead.
    ObjectRef<TitleScreen> title(SceneManager::FindObjectOfType<TitleScreen>());
    ASSERT_TRUE(title);

    AsyncOperation op = SceneManager::LoadSceneAsync("Main");
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(op.progress(), 0.0f);
    Frames(1);
    EXPECT_FALSE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    // At 0.9 the old scene is still complete; it goes in the frame that activates the new one.
    EXPECT_TRUE(title);
    Frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(title);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(SceneManager::FindObjectOfType<Lobby>(), nullptr);
    // The new scene's objects start and update in the frame of the load.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"lobby.Awake", "lobby.OnEnable", "lobby.Start",
                                                 "lobby.Update", "lobby.LateUpdate"}));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsTheWholeRootAcrossLoads) {
    LoadNow(0);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* part = GameObject::Create("part", keeper);
    auto* persistent = part->AddComponent<Persistent>();
    // Called on the child, yet it is the root above it that is kept, with everything below.
    GameObject::DontDestroyOnLoad(part);
    GameObject* detached = GameObject::Create("detached", keeper);
    detached->SetParent(nullptr);  // leaves the kept object but stays in its scene
    ObjectRef<GameObject> detachedRef(detached);

    LoadNow(1);
    // The second load removes the lobby that the first one created, while the kept objects have to
    // survive both.
    LoadNow(2);
    EXPECT_EQ(SceneManager::FindObjectOfType<Persistent>(), persistent);
    EXPECT_TRUE(detachedRef);
    EXPECT_EQ(SceneManager::FindObjectOfType<Lobby>(), nullptr);
}

TEST_F(SceneManagerTest, ActivationCanBeHeldAtNinetyPercent) {
    AsyncOperation op = SceneManager::LoadSceneAsync(1);
    op.SetAllowSceneActivation(false);
    // Five frames are more than the two a load needs, so it is the hold that keeps the operation
    // unfinished.
    Frames(5);
    EXPECT_FALSE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    op.SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op.isDone());
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndNothingChanges) {
    LoadNow(0);
    AsyncOperation op = SceneManager::LoadSceneAsync(7);
    // A refused load counts as done, so a loop that waits for isDone ends; isValid is what tells
    // it from a finished load.
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.isValid());
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere").isValid());
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
}

TEST_F(SceneManagerTest, FindSkipsInactiveAndDestroyedObjectsUnlessAsked) {
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<Lobby>();
    auto* second = GameObject::Create("b")->AddComponent<Lobby>();
    EXPECT_EQ(SceneManager::FindObjectOfType<Lobby>(), first);
    a->SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Lobby>(), second);
    EXPECT_EQ(SceneManager::FindObjectOfType<Lobby>(true), first);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Lobby>(true).size(), 2u);
    // The destroyed object must drop out of the search without a frame in between. The other lobby
    // is still inactive, so nothing is left to find.
    GameObject::Destroy(second->gameObject());
    EXPECT_EQ(SceneManager::FindObjectOfType<Lobby>(), nullptr);
}

}  // namespace

namespace {

// The scene-wide look-up by name sees active objects only, in root order and depth first, and answers a
// UI object's rectangle in world corners.
TEST_F(SceneManagerTest, AnActiveObjectIsFoundByNameWithItsRectanglesWorldCorners) {
    // This root is created first and holds a Button, so a search that ignored the inactive parent
    // would return the wrong object.
    GameObject* hiddenRoot = GameObject::CreateUI("Canvas");
    GameObject* underHidden = GameObject::CreateUI("Button", hiddenRoot);
    hiddenRoot->SetActive(false);
    GameObject* canvas = GameObject::CreateUI("Canvas2");
    GameObject* panel = GameObject::CreateUI("Panel", canvas);
    GameObject* button = GameObject::CreateUI("Button", panel);
    button->rectTransform()->SetSizeDelta({200.0f, 80.0f});
    button->rectTransform()->SetAnchoredPosition({10.0f, 20.0f});
    // Lies at the top level but in a later root. The Button two levels down in the earlier root
    // must win, which a search level by level would get wrong.
    GameObject* later = GameObject::CreateUI("Button");
    GameObject* sprite = GameObject::Create("Sprite");
    GameObject* hiddenSelf = GameObject::CreateUI("Hidden", canvas);
    hiddenSelf->SetActive(false);

    struct Case {
        const char* name;
        GameObject* found;
    };
    for (const Case& c : {Case{"Button", button}, Case{"Sprite", sprite}, Case{"Hidden", nullptr},
                          Case{"Missing", nullptr}, Case{"Panel", panel}}) {
        EXPECT_EQ(SceneManager::FindActiveObject(c.name), c.found) << c.name;
    }
    EXPECT_NE(SceneManager::FindActiveObject("Button"), underHidden);
    EXPECT_NE(SceneManager::FindActiveObject("Button"), later);

    const auto rect = SceneManager::FindActiveRect("Button");
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->object, button);
    const auto corners = button->rectTransform()->GetWorldCorners();
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_EQ(rect->corners[i], corners[i]) << i;
    // Corners 0 and 2 are opposite, so their difference drops the anchored position and leaves the
    // size, 200 by 80.
    EXPECT_FLOAT_EQ(rect->corners[2].x - rect->corners[0].x, 200.0f);
    EXPECT_FLOAT_EQ(rect->corners[2].y - rect->corners[0].y, 80.0f);
    EXPECT_FALSE(SceneManager::FindActiveRect("Sprite").has_value());  // no rectangle
    EXPECT_FALSE(SceneManager::FindActiveRect("Hidden").has_value());
}

}  // namespace
