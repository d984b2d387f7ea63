// The engine world: owns every object, the scenes, routines, templates, time, input, screen, application
// state and tweens, and runs one frame at a time.
#pragma once

#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/UpdateList.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Application;
class Component;
class GameObject;
class Input;
class SceneManager;
class Screen;
class Templates;
class TweenEngine;

// One world is current at a time: constructing one makes it current, destroying it destroys every object
// in it (OnDisable, OnDestroy), forgets its singletons and clears the current world. Tests write
// `engine::World world;` and then `world.Step(1 / 60.f)` or `world.RunFrames(n)`.
class World {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world; throws std::logic_error when there is none.
    static World& Current();
    static World* CurrentOrNull();

    // Runs one frame of the given real length in seconds (see Step in World.cpp for the order).
    void Step(float unscaledDeltaTime);
    void RunFrames(int count, float unscaledDeltaTime = kFixedStep);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    Application& application() { return *application_; }
    Templates& templates() { return *templates_; }
    SceneManager& scenes() { return *scenes_; }
    // The tweens of this world. Destroying an object kills the tweens keyed by it, its transform or one of
    // its components.
    TweenEngine& Tweens() { return *tweens_; }

    // Functions run every frame after LateUpdate, in the order added (the service poll is one).
    int AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(int id);
    // The function that draws the frame (the platform's present); runs after the frame hooks.
    void SetRenderHook(std::function<void()> hook);

    // The application events, delivered at once to every awake component on an active object.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Root objects of every loaded scene, in sibling order.
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Every component in creation order (those of objects created this frame included).
    template <typename F>
    void ForEachComponent(F&& f) const {
        for (Component* c : components_)
            f(c);
        for (Component* c : newComponents_)
            f(c);
    }

    // While one of these lives, Awake and OnEnable of new components wait; when the last one ends they run
    // in creation order. Templates and scenes build inside one, so Awake sees the whole built hierarchy.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // The recorded instance of a singleton type, per world (see Singleton.h).
    Component* RecordedSingleton(std::type_index type) const;
    void RecordSingleton(std::type_index type, Component* instance);
    void ForgetSingleton(std::type_index type, const Component* instance);

    // Destroys pending objects at once; ignored while components are being iterated (from Start to the
    // end-of-frame routines) or during a build. A scene load and the world's teardown use it.
    void FlushDestroyed();
    bool isTearingDown() const { return tearingDown_; }
    bool isInFrame() const { return inFrame_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    GameObject* NewObject(std::string name, GameObject* parent, bool ui);
    void AddComponentOf(GameObject& object, Component& component);
    void RefreshActive(GameObject& object);
    void RefreshComponent(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void JoinNewComponents();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Puts a started component in or out of the per-frame lists as it is enabled or disabled.
    void ListLive(Component& component, bool live);
    void FlushStructuralChanges();
    void DestroyEverything();
    static void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void RunOnDestroy(Component& component);
    void AddRoot(GameObject& object, int index = -1);
    void RemoveRoot(GameObject& object);
    std::vector<GameObject*>& SiblingsOf(GameObject& object);
    template <typename F>
    void DeliverToLive(F&& f);

    Time time_;
    RoutineScheduler routines_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenEngine> tweens_;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;     // joined: updated each frame, creation order
    UpdateList updaters_;                    // started and enabled, whose class may override Update
    UpdateList lateUpdaters_;                // the same for LateUpdate
    std::uint64_t nextOrder_ = 1;            // creation numbers of components
    std::vector<Component*> newComponents_;  // created since the last join
    std::vector<Component*> startQueue_;     // joined, Start not yet run
    std::vector<Component*> waitingStarts_;  // scratch of RunStarts
    // A component of the start queue may start: one joined, or one of the queue was enabled.
    bool startsPending_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    // Copies of the lists RefreshActive walks, one per depth of its walk.
    struct RefreshScratch {
        std::vector<Component*> components;
        std::vector<GameObject*> children;
    };
    std::vector<std::unique_ptr<RefreshScratch>> refreshScratch_;
    std::size_t refreshDepth_ = 0;
    int buildDepth_ = 0;
    std::vector<Component*> awaitingBuild_;
    // Singleton look-ups run many times a frame: a type is hashed by the address of its one name in
    // the program instead of by the name's characters.
    struct TypeAddressHash {
        std::size_t operator()(std::type_index type) const noexcept {
            return std::hash<const void*>{}(type.name());
        }
    };
    std::unordered_map<std::type_index, Component*, TypeAddressHash> singletons_;
    std::vector<std::pair<int, std::function<void()>>> frameHooks_;
    int nextHookId_ = 1;
    std::function<void()> renderHook_;
    bool inFrame_ = false;
    bool iterating_ = false;
    bool tearingDown_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
