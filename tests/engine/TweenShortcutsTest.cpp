// Transform and value tweens on the world's tween engine: end values, keys for kills, destroyed targets.
#include "engine/TweenShortcuts.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Checks the TweenShortcuts helpers by where they leave a transform, a rect or a recorded list of
// values. The tests start tweens without naming an engine, and those tweens run on the engine that
// world.Tweens() returns, so nothing moves until world.Step is called, directly or through
// Seconds. Kills go through the transform a tween was made for, which serves as its key.
class TweenShortcutsTest : public WorldTest {
protected:
    // Steps of a quarter second (below the world's longest counted frame).
    void Seconds(float seconds, float step = 0.25f) {
        // A quarter is exact in binary, so Seconds(1.0f) makes exactly four steps. A time that is
        // no multiple of the step runs over: 0.3 would take two steps, 0.5 in all.
        for (float t = 0.0f; t < seconds; t += step)
            world.Step(step);
    }
};

TEST_F(TweenShortcutsTest, TransformTweensReachTheirEndValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    GameObject* obj = GameObject::Create("obj", parent);
    Transform* t = obj->transform();
    // Move aims at a world position: with the parent at x 100, a target of 110 leaves a local x of
    // 10.
    TweenShortcuts::Move(t, {110, 20, 0}, 1.0f);
    TweenShortcuts::Scale(t, 1.5f, 0.5f);
    TweenShortcuts::LocalRotate(t, {0, 0, 90}, 1.0f);
    GameObject* ui = GameObject::CreateUI("panel");
    RectTransform* rect = ui->rectTransform();
    rect->SetAnchoredPosition({0, -100});
    TweenShortcuts::AnchorPos(rect, {0, 100}, 0.3f).SetIgnoreTimeScale();
    TweenShortcuts::SizeDelta(rect, {300, 50}, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(t->position(), (Vector3{110, 20, 0}));
    EXPECT_EQ(t->localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(t->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(t->localEulerAngles(), (Vector3{0, 0, 90}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 100}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 50}));
}

TEST_F(TweenShortcutsTest, RelativeMoveOfOneAxisKeepsTheOthers) {
    Transform* t = GameObject::Create("toast")->transform();
    t->SetLocalPosition({5, 10, 1});
    // Only this tween is relative: 40 is added to the starting y of 10 and gives 50, while x goes
    // to -5 itself. Both run at once on one position, so each must leave the other's axis alone.
    TweenShortcuts::LocalMoveY(t, 40, 0.5f).SetRelative();
    TweenShortcuts::LocalMoveX(t, -5, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition(), (Vector3{-5, 50, 1}));
}

TEST_F(TweenShortcutsTest, TweensAreKeyedByTheirTransform) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    TweenShortcuts::LocalMove(a, {10, 0, 0}, 1.0f);
    TweenShortcuts::Scale(a, 2.0f, 1.0f);
    TweenShortcuts::LocalMove(b, {10, 0, 0}, 1.0f);
    world.Step(0.25f);
    // Two tweens belong to a, the move and the scale. Passing true puts both on their end values
    // although only a quarter of their time has passed.
    EXPECT_EQ(TweenShortcuts::Kill(a, true), 2);
    EXPECT_EQ(a->localPosition().x, 10.0f);
    EXPECT_EQ(a->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(world.Tweens().IsTweening(a));
    EXPECT_TRUE(world.Tweens().IsTweening(b));
}

TEST_F(TweenShortcutsTest, ATweenOfADestroyedObjectStopsWithoutCompleting) {
    GameObject* obj = GameObject::Create("gone");
    int completed = 0;
    Tween tween =
        TweenShortcuts::LocalMove(obj->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    // One step gets the tween running first. The full second after the destroy is longer than the
    // 0.75 left, so a surviving tween would have completed.
    world.Step(0.25f);
    GameObject::Destroy(obj);
    Seconds(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenShortcutsTest, ValueTweenHandsEveryStepToItsCallback) {
    // Only the address of key matters, as the tween's target; its value is not used.
    int key = 0;
    std::vector<float> seen;
    TweenShortcuts::Value(&key, 2.0f, 4.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(1.0f);
    // From 2 to 4 in quarters adds 0.5 a step. The start value 2 is not reported, the end value
    // is.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 3.0f, 3.5f, 4.0f}));
    // A null transform gives back an inactive handle.
    EXPECT_FALSE(TweenShortcuts::Move(nullptr, {}, 1.0f).IsActive());
}

}  // namespace
