// Object pools: first in first out per key, names as keys, missing templates, asynchronous takes.
#include "core/ObjectPooler.h"

#include <gtest/gtest.h>

#include "base/Yielders.h"
#include "core/CoreWorldTest.h"

namespace {

class Pooled : public engine::Component {};

class Runner : public engine::Component {};

class ObjectPoolerTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        for (const char* key : {"Prefabs/Effect/Hit", "Prefabs/Effect/Heal"}) {
            engine::Templates::Register(key, [](engine::GameObject* parent) {
                auto* object = engine::GameObject::Create("built", parent);
                object->AddComponent<Pooled>();
                return object;
            });
        }
        logHandle =
            engine::Log::Subscribe([this](const std::string&, const std::string&, engine::LogType type) {
                if (type != engine::LogType::Log)
                    ++problems;
            });
    }

    void TearDown() override { engine::Log::Unsubscribe(logHandle); }

    ObjectPooler<Pooled> pool{"Prefabs/Effect/"};
    int problems = 0;
    int logHandle = 0;
};

TEST_F(ObjectPoolerTest, PutBackInstancesComeOutFirstInFirstOut) {
    Pooled* a = pool.Get("Hit");
    Pooled* b = pool.Get("Hit");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->name(), "Prefabs/Effect/Hit");
    a->gameObject()->SetActive(false);
    pool.Put(a);
    pool.Put(b);
    Pooled* first = pool.Get("Hit");
    EXPECT_EQ(first, a);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool.Get("Hit"), b);
    EXPECT_NE(pool.Get("Hit"), a);  // the queue is empty again: a new one
}

TEST_F(ObjectPoolerTest, CountIsTheNumberOfKeys) {
    std::vector<Pooled*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(pool.Get(i % 2 ? "Hit" : "Heal"));
    for (Pooled* p : made)
        pool.Put(p);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_TRUE(pool.Has("Hit"));
    EXPECT_FALSE(pool.Has("Burn"));
}

TEST_F(ObjectPoolerTest, PutFilesUnderTheCurrentName) {
    Pooled* a = pool.Get("Hit");
    a->gameObject()->SetName("renamed");
    pool.Put(a);
    EXPECT_FALSE(pool.Has("Hit"));
    EXPECT_NE(pool.Get("Hit"), a);
    EXPECT_EQ(pool.GetRemove("renamed"), a);
    EXPECT_EQ(pool.Count(), 0);  // the emptied "renamed" queue is gone
}

TEST_F(ObjectPoolerTest, AnInstanceAlreadyRestingIsNotFiledTwice) {
    Pooled* a = pool.Get("Hit");
    pool.Put(a);
    pool.Put(a);
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(pool.Get("Hit"), a);
    EXPECT_NE(pool.Get("Hit"), a);
}

TEST_F(ObjectPoolerTest, AMissingTemplateGivesNoneAndIsNotRememberedAsLoaded) {
    EXPECT_EQ(pool.Get("Burn"), nullptr);
    EXPECT_GT(problems, 0);
    engine::Templates::Register("Prefabs/Effect/Burn", [](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("burn", parent);
        object->AddComponent<Pooled>();
        return object;
    });
    EXPECT_NE(pool.Get("Burn"), nullptr);
}

TEST_F(ObjectPoolerTest, PlacingGetSetsParentScaleAndPosition) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    Pooled* local = pool.Get("Hit", parent, {2, 2, 1}, {1, 2, 0}, true);
    EXPECT_EQ(local->gameObject()->parent(), parent);
    EXPECT_EQ(local->transform()->localScale(), engine::Vector3(2, 2, 1));
    EXPECT_EQ(local->transform()->localPosition(), engine::Vector3(1, 2, 0));
    Pooled* world = pool.Get("Hit", parent, {1, 1, 1}, {1, 2, 0}, false);
    EXPECT_EQ(world->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(world->transform()->localPosition(), engine::Vector3(-9, 2, 0));
}

TEST_F(ObjectPoolerTest, PreLoadRestsHiddenInstances) {
    pool.PreLoad("Heal", 3, nullptr);
    Pooled* first = pool.GetRemove("Prefabs/Effect/Heal");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_NE(pool.Get("Heal"), nullptr);
    EXPECT_NE(pool.Get("Heal"), nullptr);
    EXPECT_TRUE(pool.Has("Heal"));  // a queue emptied by Get stays
}

// Files itself into its pool when hidden, as effects do.
class SelfFiling : public engine::Component {
public:
    static inline ObjectPooler<SelfFiling>* pool = nullptr;

protected:
    void OnDisable() override {
        if (pool)
            pool->Put(this);
    }
};

TEST_F(ObjectPoolerTest, PreLoadOfInstancesThatFileThemselvesRestsEachOnce) {
    engine::Templates::Register("Prefabs/Effect/Self", [](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("built", parent);
        object->AddComponent<SelfFiling>();
        return object;
    });
    ObjectPooler<SelfFiling> selfPool{"Prefabs/Effect/"};
    SelfFiling::pool = &selfPool;
    selfPool.PreLoad("Self", 2, nullptr);
    SelfFiling* a = selfPool.GetRemove("Prefabs/Effect/Self");
    SelfFiling* b = selfPool.GetRemove("Prefabs/Effect/Self");
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(problems, 0);  // no "already in the pool" warning
    SelfFiling::pool = nullptr;
}

TEST_F(ObjectPoolerTest, AsynchronousTakeWaitsForTheFirstLoadOnly) {
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    auto* parent = engine::GameObject::Create("parent");
    Pooled* received = nullptr;
    bool called = false;
    runner->StartRoutine(pool.GetASync("Hit", parent, {1, 1, 1}, {}, true, [&](Pooled* p) {
        received = p;
        called = true;
    }));
    EXPECT_FALSE(called);
    Frames(2);
    ASSERT_TRUE(called);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->gameObject()->parent(), parent);

    called = false;
    runner->StartRoutine(pool.GetASync("Hit", parent, {1, 1, 1}, {}, true, [&](Pooled*) { called = true; }));
    EXPECT_TRUE(called);  // loaded once: ready inside the call

    Pooled* missing = received;
    called = false;
    runner->StartRoutine(pool.GetASync("Nothing", parent, {1, 1, 1}, {}, true, [&](Pooled* p) {
        missing = p;
        called = true;
    }));
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(ObjectPoolerTest, ClearDestroysRestingInstances) {
    Pooled* a = pool.Get("Hit");
    engine::ObjectRef<Pooled> ref(a);
    pool.Put(a);
    pool.Clear();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(Yielders, OneSharedWaitPerExactDuration) {
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.5f));
    EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.50001f));
    EXPECT_EQ(&Yielders::Get1Sec(), &Yielders::Get(1.0f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.25f).seconds(), 0.25f);
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
}

}  // namespace
