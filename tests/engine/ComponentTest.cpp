// Component hook order: creation, start, activation changes, destruction, objects created mid-frame,
// builds, application hooks.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::HookRecorder;
using testing_support::WorldTest;

namespace {

using Log = std::vector<std::string>;

// Pins the order in which component hooks run, by having recorder components append "name.Hook" to
// one shared log and comparing it whole. Creation, activation and destruction calls run some hooks
// at once, while Start, the updates and OnDestroy wait for a frame, so the tests step frames
// between changes. They clear the log after each stage, so that a comparison covers just the hooks
// since then. Small components defined beside their tests act from inside a hook, where the order
// is easiest to break.
class ComponentTest : public WorldTest {
protected:
    Log& log = hookLog;
};

TEST_F(ComponentTest, HooksFollowTheLifeOfAnObject) {
    GameObject* obj = GameObject::Create("obj");
    obj->AddComponent<HookRecorder>(log, "a");
    // Both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    log.clear();
    Frames(2);
    // Start runs once, ahead of the first Update, and does not return in the second frame.
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));

    log.clear();
    obj->SetActive(false);
    Frames(1);
    obj->SetActive(true);
    // Both hooks run inside SetActive. The frame between them adds nothing, and showing the object
    // again repeats neither Awake nor Start.
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnEnable"}));

    log.clear();
    ObjectRef<GameObject> ref(obj);
    GameObject::Destroy(obj);
    // Destroy disables at once but leaves the object in memory until the frame ends, which is why
    // obj can still be asked about its state here.
    EXPECT_EQ(log, (Log{"a.OnDisable"}));
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(ComponentTest, DisabledComponentSkipsUpdatesAndStartsWhenFirstEnabled) {
    GameObject* obj = GameObject::Create("obj");
    auto* c = obj->AddComponent<HookRecorder>(log, "a");
    c->SetEnabled(false);
    Frames(1);
    // A component starts out enabled, so OnEnable has already run when it is switched off. Start
    // does not run in the frame it sits out.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.clear();
    c->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Creates an object from inside Update. It logs "spawned" after AddComponent returns, so the log
// shows which of the new object's hooks ran during the call.
class Spawner : public Component {
public:
    Log* log = nullptr;
    int spawnAtFrame = 1;

protected:
    void Update() override {
        if (engine::Time::frameCount() != spawnAtFrame)
            return;
        GameObject::Create("child")->AddComponent<HookRecorder>(*log, "new");
        log->push_back("spawned");
    }
};

TEST_F(ComponentTest, ObjectCreatedMidFrameJoinsAtTheEndAndStartsBeforeItsFirstUpdate) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->log = &log;
    Frames(2);
    // Awake and OnEnable come before "spawned", so they ran inside the creating call. Two frames
    // ran but only one Update is logged, so the new object sat out the rest of frame 1 and started
    // in frame 2.
    EXPECT_EQ(log,
              (Log{"new.Awake", "new.OnEnable", "spawned", "new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(ComponentTest, InactiveObjectWaitsForAwakeAndNeverAwokenComponentGetsNoOnDestroy) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<HookRecorder>(log, "c");
    Frames(1);
    // The child is active itself but its parent is not, and that is enough to hold back even
    // Awake.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));

    log.clear();
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<HookRecorder>(log, "s");
    GameObject::Destroy(sleeper);
    Frames(1);
    // Nothing from "s": it was hidden before its component was added, so Awake never ran and no
    // OnDisable or OnDestroy is owed.
    EXPECT_EQ(log, (Log{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(ComponentTest, DestroyingAParentTakesItsChildrenAndDestroyingAComponentLeavesTheObject) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<HookRecorder>(log, "p");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<HookRecorder>(log, "c");
    GameObject* other = GameObject::Create("other");
    auto* lone = other->AddComponent<HookRecorder>(log, "o");
    Frames(1);
    log.clear();

    ObjectRef<GameObject> childRef(child);
    ObjectRef<HookRecorder> loneRef(lone);
    GameObject::Destroy(parent);
    GameObject::Destroy(lone);
    EXPECT_TRUE(child->isDestroying());
    Frames(1);
    // The three OnDisable entries follow the order of the Destroy calls, children after their
    // parent. At the end of the frame the lone component goes first, although it was destroyed
    // last, and then the parent and its child.
    EXPECT_EQ(
        log, (Log{"p.OnDisable", "c.OnDisable", "o.OnDisable", "o.OnDestroy", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(loneRef);
    EXPECT_TRUE(other->components().empty());
    EXPECT_EQ(world.rootObjects(), (std::vector<GameObject*>{other}));
}

// Looks for a child during Awake and keeps the answer, so a test can tell whether the hierarchy
// was complete by then.
class SeesChildAtAwake : public Component {
public:
    bool sawChild = false;

protected:
    void Awake() override { sawChild = gameObject()->Find("part") != nullptr; }
};

TEST_F(ComponentTest, InsideABuildAwakeWaitsForTheWholeHierarchy) {
    SeesChildAtAwake* probe = nullptr;
    {
        // Holds back Awake until the scope closes. Without it, AddComponent would run Awake before
        // "part" exists, so the braces have to end before the probe is read.
        World::BuildScope build;
        GameObject* root = GameObject::Create("root");
        probe = root->AddComponent<SeesChildAtAwake>();
        GameObject::Create("part", root);
    }
    EXPECT_TRUE(probe->sawChild);
}

class AppEvents : public Component {
public:
    Log* log = nullptr;

protected:
    void OnApplicationFocus(bool focus) override { log->push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(ComponentTest, ApplicationHooksReachLiveComponentsOnly) {
    auto* live = GameObject::Create("live")->AddComponent<AppEvents>();
    live->log = &log;
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<AppEvents>()->log = &log;
    // Hidden only after its log is set, so the one thing that keeps this object out of the log is
    // being inactive.
    hidden->SetActive(false);
    world.SendApplicationFocus(false);
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    EXPECT_EQ(log, (Log{"blur", "pause", "quit"}));
}

class ThrowsInUpdate : public Component {
protected:
    void Update() override { throw std::runtime_error("bad"); }
};

TEST_F(ComponentTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    // Created ahead of the good object, whose hooks must all still run in the same frame. The
    // exception must not leave Frames either.
    GameObject::Create("bad")->AddComponent<ThrowsInUpdate>();
    GameObject::Create("good")->AddComponent<HookRecorder>(log, "g");
    Frames(1);
    EXPECT_EQ(log, (Log{"g.Awake", "g.OnEnable", "g.Start", "g.Update", "g.LateUpdate"}));
}

// Uses no fixture, since the test needs to begin without a world. The log is declared outside the
// inner scope because the world's destructor still runs hooks that write to it.
TEST(WorldLifetime, DestroyingTheWorldDestroysEveryObject) {
    Log log;
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    {
        World world;
        EXPECT_EQ(&World::Current(), &world);
        GameObject::Create("a")->AddComponent<HookRecorder>(log, "a");
        world.RunFrames(1);
        log.clear();
    }
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
}

}  // namespace

namespace {

TEST_F(ComponentTest, TweensAdvanceOnScaledTimeAndDieWithTheirObject) {
    GameObject* obj = GameObject::Create("mover");
    Transform* t = obj->transform();
    // Moves x from 0 to 10 in one second. The lambdas hold a bare pointer to the transform, so
    // SetTarget matters: it ties the tween to the object, and a tween that lived longer would
    // write to a dead transform.
    world.Tweens()
        .To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, Vector3{10, 0, 0},
            1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(t);
    Time::SetTimeScale(0.0f);
    Frames(30);
    // A time scale of 0 stops the tween although thirty frames pass.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(30);
    // Thirty frames make half a second, hence half of 10. The tolerance of 0.2 is a little over
    // one frame's movement, 10 / 60.
    EXPECT_NEAR(t->localPosition().x, 5.0f, 0.2f);
    GameObject::Destroy(obj);
    Frames(1);
    EXPECT_FALSE(world.Tweens().IsTweening(t));
}

}  // namespace

namespace {

// Tries to save a child from its parent's destruction by moving it elsewhere in the last hook.
class MovesChildOutOnDestroy : public Component {
public:
    GameObject* keepHere = nullptr;

protected:
    void OnDestroy() override {
        if (GameObject* child = gameObject()->Find("pooled"))
            child->SetParent(keepHere);
    }
};

TEST_F(ComponentTest, AChildMovedOutOfADyingParentDuringOnDestroyStillGoes) {
    GameObject* safe = GameObject::Create("safe");
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<MovesChildOutOnDestroy>()->keepHere = safe;
    GameObject* child = GameObject::Create("pooled", parent);
    child->AddComponent<HookRecorder>(log, "child");
    ObjectRef<GameObject> childRef(child);
    Frames(1);
    log.clear();
    GameObject::Destroy(parent);
    Frames(1);
    // The child was marked along with its parent when Destroy was called, so a new parent does not
    // save it. It must also leave the new parent's child list, and get each of its closing hooks
    // once.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(safe->childCount(), 0);
    EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnDestroy"}));
}

// Hides another object from its OnDisable, and adds a component to its own object as it goes.
class HidesAnotherOnDisable : public Component {
public:
    GameObject* other = nullptr;
    std::vector<std::string>* log = nullptr;

protected:
    // Either pointer may be null, which skips that step. The object is already inactive here, so
    // the component added gets no Awake yet.
    void OnDisable() override {
        if (other)
            other->SetActive(false);
        if (log)
            gameObject()->AddComponent<HookRecorder>(*log, "late");
    }
};

TEST_F(ComponentTest, AHookThatHidesAnotherTreeMidWalkLeavesBothWalksWhole) {
    GameObject* other = GameObject::Create("other");
    GameObject* otherChild = GameObject::Create("otherChild", other);
    other->AddComponent<HookRecorder>(log, "o");
    otherChild->AddComponent<HookRecorder>(log, "oc1");
    otherChild->AddComponent<HookRecorder>(log, "oc2");
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = GameObject::Create("first", parent);
    GameObject* second = GameObject::Create("second", parent);
    // Added to "first" before the recorder "f", so its OnDisable runs earlier and the other tree's
    // entries come ahead of "f.OnDisable".
    auto* hider = first->AddComponent<HidesAnotherOnDisable>();
    hider->other = other;
    hider->log = &log;
    first->AddComponent<HookRecorder>(log, "f");
    second->AddComponent<HookRecorder>(log, "s1");
    second->AddComponent<HookRecorder>(log, "s2");
    Frames(1);
    log.clear();

    parent->SetActive(false);
    // The hook's own walk runs whole inside the outer one, which then goes on with the lists it had;
    // the component added mid-walk wakes when its object is shown again.
    EXPECT_EQ(log, (Log{"o.OnDisable", "oc1.OnDisable", "oc2.OnDisable", "f.OnDisable", "s1.OnDisable",
                        "s2.OnDisable"}));
    log.clear();
    // Cleared so that a later OnDisable, such as the one when the world is destroyed, does neither
    // step again.
    hider->other = nullptr;
    hider->log = nullptr;
    parent->SetActive(true);
    other->SetActive(true);
    // "late" wakes in its place among the components of "first", after "f" and before the next
    // object. It is the only one to log Awake, as the others had theirs when they were added.
    EXPECT_EQ(log, (Log{"f.OnEnable", "late.Awake", "late.OnEnable", "s1.OnEnable", "s2.OnEnable",
                        "o.OnEnable", "oc1.OnEnable", "oc2.OnEnable"}));
}

}  // namespace
