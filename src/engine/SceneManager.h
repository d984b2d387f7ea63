// Scenes: builders registered by build index and name, loaded over frames; objects kept across loads;
// finding live components, and active objects by name, in the loaded scenes.
#pragma once

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A loaded (or registered) scene. Handle 0 is no scene.
struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return handle != 0; }
};

// A scene load runs over frames: in the first frame after the request its progress reaches 0.9; in the
// next one (when activation is allowed) every object of the old scene is destroyed (objects kept with
// DontDestroyOnLoad stay), the new scene's builder runs and the load is done. New scene objects join at
// once, so they Start and Update in that same frame. Loads requested while one runs wait their turn.
class SceneManager {
public:
    // Creates the scene's objects (inside a World::BuildScope).
    using Builder = std::function<void()>;
    // The scene that holds objects kept across loads.
    static constexpr int kDontDestroyOnLoadHandle = 1;

    explicit SceneManager(World& world);

    static void Register(int buildIndex, std::string name, Builder builder);
    // An invalid operation (done, logged) for an index or name that is not registered.
    static AsyncOperation LoadSceneAsync(int buildIndex);
    static AsyncOperation LoadSceneAsync(std::string_view name);
    // Loads at once, between frames only (the first scene at start-up); false when the index is not
    // registered or a frame is running.
    static bool LoadSceneNow(int buildIndex);
    static Scene GetActiveScene();
    static bool isLoading();
    static int sceneCountInBuildSettings();
    static void DontDestroyOnLoad(GameObject* object);

    // The first live component of type T (creation order) on an active object of the loaded scenes;
    // with includeInactive also on inactive objects. Objects being destroyed never count.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // The first active object of that name in the loaded scenes: the root objects in order, each with its
    // children depth first. Inactive objects, and those being destroyed, never count.
    static GameObject* FindActiveObject(std::string_view name);
    // An active object found by name with the four world corners of its rectangle (lower-left,
    // upper-left, upper-right, lower-right).
    struct ActiveRect {
        GameObject* object = nullptr;
        std::array<Vector3, 4> corners;
    };
    // None when no active object has that name or the one found has no rectangle (not a UI object).
    static std::optional<ActiveRect> FindActiveRect(std::string_view name);

    int activeSceneHandle() const { return active_.handle; }
    // Advances the running load (the world calls it once per frame).
    void AdvanceLoads();

private:
    struct Registered {
        std::string name;
        Builder builder;
    };
    struct Load {
        int buildIndex;
        std::shared_ptr<AsyncState> state;
        int stage = 0;
        int stageFrame = 0;
    };
    AsyncOperation Request(int buildIndex);
    void Activate(Load& load);
    template <typename T, typename F>
    static void Visit(bool includeInactive, F&& f);

    World& world_;
    std::map<int, Registered> registry_;
    std::deque<Load> loads_;
    Scene active_;
    int nextHandle_ = 2;
};

template <typename T, typename F>
void SceneManager::Visit(bool includeInactive, F&& f) {
    World* world = World::CurrentOrNull();
    if (!world)
        return;
    bool stop = false;
    world->ForEachComponent([&](Component* c) {
        if (stop || c->gameObject()->isDestroying())
            return;
        if (!includeInactive && !c->gameObject()->activeInHierarchy())
            return;
        if (T* t = dynamic_cast<T*>(c))
            stop = !f(t);
    });
}

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Visit<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    Visit<T>(includeInactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

}  // namespace engine
