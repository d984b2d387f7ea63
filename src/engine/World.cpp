// The world: object registry, life-cycle hooks, structural changes and the frame loop.
#include "engine/World.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace engine {
namespace {
World* current = nullptr;

// Game code that throws from a hook is logged and the frame goes on, as with a failing routine.
template <typename F>
void Guarded(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception("{} of \"{}\" failed: {}", hook, c.name(), e.what());
    } catch (...) {
        Log::Exception("{} of \"{}\" failed", hook, c.name());
    }
}
}  // namespace

World::World()
    : routines_(time_),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      application_(std::make_unique<Application>()),
      templates_(std::make_unique<Templates>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<TweenEngine>()) {
    previous_ = current;
    current = this;
}

World::~World() {
    tearingDown_ = true;
    tweens_->KillAll(false);
    DestroyEverything();
    routines_.StopEverything();
    singletons_.clear();
    // What the last frame and the teardown changed.
    Settings::SaveIfChanged();
    if (current == this)
        current = previous_;
}

World& World::Current() {
    if (!current)
        throw std::logic_error("no engine world exists");
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

// The frame, in this fixed order:
//  1. time: frameCount, deltaTime (the real frame time, capped, times timeScale), game and real time
//  2. input: the events injected since the last frame become this frame's input state
//  3. loading: template loads requested in earlier frames complete; the running scene load advances
//     (its activation destroys the old scene's objects and builds the new scene)
//  4. objects created between frames or by the loading join; Start runs for every joined, enabled
//     component that has not started (so Start always comes before a component's first Update)
//  5. Update of every started, enabled component on an active object, in creation order
//  6. routines resume, in start order (see RoutineScheduler)
//  7. tweens advance
//  8. LateUpdate, in the same order as Update
//  9. frame hooks, in the order added (the service poll is one)
// 10. the render hook (the platform draws and presents)
// 11. end-of-frame routines resume
// 12. structural changes are flushed: destroyed components and objects leave (OnDestroy), then the
//     objects created during the frame join (they Start and Update from the next frame on)
// Game speed and pause are the one timeScale multiplier of step 1.
void World::Step(float unscaledDeltaTime) {
    if (inFrame_) {
        Log::Error("World::Step called from inside a frame");
        return;
    }
    inFrame_ = true;
    time_.BeginFrame(unscaledDeltaTime);
    routines_.BeginFrame();
    input_->BeginFrame();

    templates_->AdvanceLoads();
    scenes_->AdvanceLoads();

    JoinNewComponents();
    iterating_ = true;
    RunStarts();

    RunUpdates();

    routines_.RunPass();

    tweens_->Tick(time_.DeltaTime(), time_.UnscaledDeltaTime());

    RunLateUpdates();

    for (std::size_t i = 0; i < frameHooks_.size(); ++i) {
        auto hook = frameHooks_[i].second;
        if (hook)
            hook();
    }
    if (renderHook_)
        renderHook_();

    routines_.RunEndOfFramePass();
    iterating_ = false;

    FlushStructuralChanges();
    // The frame's changes to the stored settings, in one write.
    Settings::SaveIfChanged();
    inFrame_ = false;
}

// The per-frame lists hold the started, enabled components whose class may override the hook, in
// creation order: the calls come as they would from a walk over every component in order that tests
// each as it comes to it. One that ran the base hook leaves its list for good.
void World::RunUpdates() {
    updaters_.Walk([](Component* c) {
        Guarded(*c, "Update", [c] { c->Update(); });
        return c->updates_;
    });
}

void World::RunLateUpdates() {
    lateUpdaters_.Walk([](Component* c) {
        Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        return c->lateUpdates_;
    });
}

void World::ListLive(Component& c, bool live) {
    if (live) {
        if (c.updates_)
            updaters_.Add(&c, c.order_);
        if (c.lateUpdates_)
            lateUpdaters_.Add(&c, c.order_);
    } else {
        updaters_.Remove(c.order_);
        lateUpdaters_.Remove(c.order_);
    }
}

void World::RunFrames(int count, float unscaledDeltaTime) {
    for (int i = 0; i < count; ++i)
        Step(unscaledDeltaTime);
}

int World::AddFrameHook(std::function<void()> hook) {
    const int id = nextHookId_++;
    frameHooks_.emplace_back(id, std::move(hook));
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(frameHooks_, [id](const auto& h) { return h.first == id; });
}

void World::SetRenderHook(std::function<void()> hook) {
    renderHook_ = std::move(hook);
}

template <typename F>
void World::DeliverToLive(F&& f) {
    std::vector<Component*> all(components_.begin(), components_.end());
    all.insert(all.end(), newComponents_.begin(), newComponents_.end());
    for (Component* c : all) {
        if (c->awoken_ && !c->destroying_ && c->gameObject_->activeInHierarchy_)
            f(*c);
    }
}

void World::SendApplicationFocus(bool hasFocus) {
    application_->SetFocused(hasFocus);
    DeliverToLive(
        [&](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); }); });
}

void World::SendApplicationPause(bool paused) {
    DeliverToLive(
        [&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    // The game may not come back: what it stored is written before it sleeps.
    if (paused)
        Settings::Save();
}

void World::SendApplicationQuit() {
    DeliverToLive([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    Settings::Save();
}

World::BuildScope::BuildScope() : world_(World::Current()) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ > 0)
        return;
    auto waiting = std::move(world_.awaitingBuild_);
    world_.awaitingBuild_.clear();
    for (Component* c : waiting)
        world_.RefreshComponent(*c);
}

Component* World::RecordedSingleton(std::type_index type) const {
    auto it = singletons_.find(type);
    return it == singletons_.end() ? nullptr : it->second;
}

void World::RecordSingleton(std::type_index type, Component* instance) {
    if (instance)
        singletons_[type] = instance;
}

void World::ForgetSingleton(std::type_index type, const Component* instance) {
    auto it = singletons_.find(type);
    if (it != singletons_.end() && it->second == instance)
        singletons_.erase(it);
}

GameObject* World::NewObject(std::string name, GameObject* parent, bool ui) {
    if (parent && parent->world_ != this) {
        Log::Error("Parent of \"{}\" belongs to another world; created at the root", name);
        parent = nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name), ui));
    GameObject* raw = object.get();
    objects_.emplace(raw, std::move(object));
    if (parent) {
        raw->parent_ = parent;
        raw->sceneHandle_ = parent->sceneHandle_;
        parent->children_.push_back(raw);
    } else {
        raw->sceneHandle_ = scenes_->activeSceneHandle();
        AddRoot(*raw);
    }
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return raw;
}

void World::AddComponentOf(GameObject&, Component& component) {
    component.order_ = nextOrder_++;
    newComponents_.push_back(&component);
    RefreshComponent(component);
}

void World::RefreshActive(GameObject& object) {
    const bool active =
        object.activeSelf_ && !object.destroying_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    // The hooks may add or remove components and children: the lists as they were are walked, from
    // copies kept per depth of this walk so that showing and hiding pooled objects allocates nothing.
    if (refreshDepth_ == refreshScratch_.size())
        refreshScratch_.push_back(std::make_unique<RefreshScratch>());
    RefreshScratch& scratch = *refreshScratch_[refreshDepth_];
    ++refreshDepth_;
    scratch.components.clear();
    for (auto& c : object.components_)
        scratch.components.push_back(c.get());
    for (Component* c : scratch.components)
        RefreshComponent(*c);
    scratch.children.assign(object.children_.begin(), object.children_.end());
    for (GameObject* child : scratch.children) {
        if (child->parent_ == &object)
            RefreshActive(*child);
    }
    --refreshDepth_;
}

void World::RefreshComponent(Component& c) {
    bool live = c.gameObject_->activeInHierarchy_ && !c.destroying_;
    if (live && !c.awoken_) {
        if (buildDepth_ > 0) {
            awaitingBuild_.push_back(&c);
            return;
        }
        c.awoken_ = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
        live = c.gameObject_->activeInHierarchy_ && !c.destroying_;
    }
    const bool enable = live && c.enabled_ && c.awoken_;
    if (enable && !c.onEnabled_) {
        c.onEnabled_ = true;
        if (c.started_)
            ListLive(c, true);
        else if (c.joined_)
            startsPending_ = true;
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!enable && c.onEnabled_) {
        c.onEnabled_ = false;
        if (c.started_)
            ListLive(c, false);
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (!(c.gameObject_->activeInHierarchy_ && !c.destroying_))
        routines_.StopAll(&c);
}

void World::RequestDestroy(GameObject& object) {
    if (object.destroying_)
        return;
    struct Mark {
        static void Down(GameObject& o) {
            o.destroying_ = true;
            for (GameObject* child : o.children_)
                Down(*child);
        }
    };
    Mark::Down(object);
    destroyObjects_.push_back(&object);
    RefreshActive(object);
}

void World::RequestDestroy(Component& component) {
    if (component.destroying_)
        return;
    component.destroying_ = true;
    destroyComponents_.push_back(&component);
    RefreshComponent(component);
}

void World::JoinNewComponents() {
    for (Component* c : newComponents_) {
        c->joined_ = true;
        components_.push_back(c);
        startQueue_.push_back(c);
        startsPending_ = true;
    }
    newComponents_.clear();
}

// The queue keeps joined components that have not started, in creation order; a disabled one waits in
// its place. Nothing in it can start until one joins or one of it is enabled, so the walk is skipped.
void World::RunStarts() {
    if (!startsPending_)
        return;
    startsPending_ = false;
    std::vector<Component*> queue = std::move(startQueue_);
    startQueue_.clear();
    waitingStarts_.clear();
    for (Component* c : queue) {
        if (c->destroying_ || c->started_)
            continue;
        if (c->onEnabled_) {
            c->started_ = true;
            ListLive(*c, true);
            Guarded(*c, "Start", [c] { c->Start(); });
        } else {
            waitingStarts_.push_back(c);
        }
    }
    waitingStarts_.insert(waitingStarts_.end(), startQueue_.begin(), startQueue_.end());
    startQueue_.swap(waitingStarts_);
    // The emptied vector keeps its storage for the next walk.
    waitingStarts_ = std::move(queue);
    waitingStarts_.clear();
}

void World::FlushStructuralChanges() {
    FlushDestroyed();
    JoinNewComponents();
}

void World::FlushDestroyed() {
    if (buildDepth_ > 0 || iterating_)
        return;
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();

        // Only the top-most destroyed objects: their subtrees go with them.
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            if (!(o->parent_ && o->parent_->destroying_))
                tops.push_back(o);
        }
        std::vector<Component*> loose;
        for (Component* c : components) {
            if (!c->gameObject_->destroying_)
                loose.push_back(c);
        }

        // OnDestroy of the loose components, then of every component in the subtrees (parents first).
        // Hooks may move objects in or out of a dying subtree: whatever was in it before or is in it after
        // leaves, and a component that joined it late still gets its OnDestroy.
        std::vector<GameObject*> deadObjects;
        for (GameObject* top : tops)
            CollectSubtree(*top, deadObjects);
        for (Component* c : loose)
            RunOnDestroy(*c);
        for (GameObject* o : std::vector<GameObject*>(deadObjects)) {
            std::vector<Component*> cs;
            for (auto& c : o->components_)
                cs.push_back(c.get());
            for (Component* c : cs)
                RunOnDestroy(*c);
        }
        std::unordered_set<const GameObject*> deadSet(deadObjects.begin(), deadObjects.end());
        for (GameObject* top : tops) {
            std::vector<GameObject*> after;
            CollectSubtree(*top, after);
            for (GameObject* o : after) {
                if (deadSet.insert(o).second)
                    deadObjects.push_back(o);
            }
        }
        std::unordered_set<const Component*> dead(loose.begin(), loose.end());
        for (GameObject* o : deadObjects) {
            for (auto& c : o->components_) {
                RunOnDestroy(*c);
                dead.insert(c.get());
            }
        }

        auto isDead = [&](Component* c) { return dead.count(c) > 0; };
        std::erase_if(components_, isDead);
        for (const Component* c : dead)
            ListLive(*const_cast<Component*>(c), false);
        std::erase_if(newComponents_, isDead);
        std::erase_if(startQueue_, isDead);
        std::erase_if(awaitingBuild_, isDead);
        std::erase_if(singletons_, [&](const auto& entry) { return dead.count(entry.second) > 0; });
        for (const Component* c : dead) {
            routines_.StopAll(const_cast<Component*>(c));
            tweens_->Kill(c);
        }
        for (const GameObject* o : deadObjects) {
            tweens_->Kill(o);
            tweens_->Kill(o->transform());
        }

        // Unlink every dead object whose parent stays (the tops, and any moved out of a dying subtree).
        for (GameObject* o : deadObjects) {
            if (o->parent_ && deadSet.count(o->parent_))
                continue;
            auto& siblings = SiblingsOf(*o);
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
            o->parent_ = nullptr;
        }
        for (Component* c : loose) {
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (auto it = deadObjects.rbegin(); it != deadObjects.rend(); ++it)
            objects_.erase(*it);
    }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children_)
        CollectSubtree(*child, out);
}

void World::RunOnDestroy(Component& c) {
    if (!c.awoken_ || c.destroyHookRan_)
        return;
    c.destroyHookRan_ = true;
    Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
}

void World::DestroyEverything() {
    for (int round = 0; round < 64 && !objects_.empty(); ++round) {
        std::vector<GameObject*> roots = roots_;
        for (GameObject* root : roots)
            RequestDestroy(*root);
        FlushDestroyed();
    }
    if (!objects_.empty()) {
        Log::Error("{} objects kept being created while the world was destroyed", objects_.size());
        components_.clear();
        updaters_.Clear();
        lateUpdaters_.Clear();
        newComponents_.clear();
        startQueue_.clear();
        roots_.clear();
        objects_.clear();
    }
}

void World::AddRoot(GameObject& object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(&object);
    } else {
        roots_.insert(roots_.begin() + index, &object);
    }
}

void World::RemoveRoot(GameObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

std::vector<GameObject*>& World::SiblingsOf(GameObject& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

}  // namespace engine
