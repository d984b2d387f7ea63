// Scene registry and loads over frames.
#include "engine/SceneManager.h"

#include "engine/Log.h"

namespace engine {
namespace {
// Keeps the registered scenes and swaps the active one, either at once or through a queue that
// moves one step per frame. The static calls go through the current world's manager and fall back
// to an empty result without one. Both ways of loading end in Activate, which clears the old scene
// before it builds the new one. The name searches at the end walk the world's root objects
// directly.
SceneManager* Current() {
    World* w = World::CurrentOrNull();
    if (!w)
        Log::Error("SceneManager used without a world");
    return w ? &w->scenes() : nullptr;
}
}  // namespace

// The world starts in a scene with handle 2 and no build index, so it is valid before any load;
// the first load gets handle 3.
SceneManager::SceneManager(World& world) : world_(world) {
    active_ = {nextHandle_++, -1, ""};
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (SceneManager* s = Current())
        s->registry_[buildIndex] = {std::move(name), std::move(builder)};
}

AsyncOperation SceneManager::Request(int buildIndex) {
    auto state = std::make_shared<AsyncState>();
    state->requestFrame = world_.time().FrameCount();
    if (!registry_.count(buildIndex)) {
        Log::Error("No scene with build index {}", buildIndex);
        state->valid = false;
        state->Complete();
        return AsyncOperation(state);
    }
    // Storing the request frame as the stage frame keeps the load from advancing in the frame that
    // asked for it.
    loads_.push_back({buildIndex, state, 0, state->requestFrame});
    return AsyncOperation(state);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager* s = Current();
    if (!s)
        return {};
    return s->Request(buildIndex);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    SceneManager* s = Current();
    if (!s)
        return {};
    // The map is ordered by build index, so of two scenes with the same name the lower index wins.
    for (const auto& [index, scene] : s->registry_) {
        if (scene.name == name)
            return s->Request(index);
    }
    Log::Error("No scene named \"{}\"", name);
    auto state = std::make_shared<AsyncState>();
    state->valid = false;
    state->Complete();
    return AsyncOperation(state);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    SceneManager* s = Current();
    if (!s)
        return false;
    if (!s->registry_.count(buildIndex)) {
        Log::Error("No scene with build index {}", buildIndex);
        return false;
    }
    if (s->world_.isInFrame()) {
        Log::Error("Scene {} cannot load at once inside a frame", buildIndex);
        return false;
    }
    Load load{buildIndex, std::make_shared<AsyncState>()};
    s->Activate(load);
    s->world_.JoinNewComponents();
    return true;
}

Scene SceneManager::GetActiveScene() {
    SceneManager* s = Current();
    return s ? s->active_ : Scene{};
}

bool SceneManager::isLoading() {
    SceneManager* s = Current();
    return s && !s->loads_.empty();
}

int SceneManager::sceneCountInBuildSettings() {
    SceneManager* s = Current();
    return s ? static_cast<int>(s->registry_.size()) : 0;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    GameObject::DontDestroyOnLoad(object);
}

void SceneManager::AdvanceLoads() {
    if (loads_.empty())
        return;
    const int frame = world_.time().FrameCount();
    Load& load = loads_.front();
    // At most one step per frame: a load requested in frame 10 reaches 0.9 in frame 11 and
    // activates in frame 12 at the earliest. A second one queued behind it takes its first step in
    // frame 13.
    if (load.stageFrame >= frame)
        return;
    if (load.stage == 0) {
        load.stage = 1;
        load.stageFrame = frame;
        load.state->progress = 0.9f;
        return;
    }
    if (!load.state->allowActivation)
        return;
    // Taken off the queue first, so a builder that asks isLoading sees only the loads still
    // waiting.
    Load current = std::move(loads_.front());
    loads_.pop_front();
    Activate(current);
}

void SceneManager::Activate(Load& load) {
    const int oldHandle = active_.handle;
    // Roots are gathered before any is destroyed, so the root list is not walked while Destroy
    // runs.
    std::vector<GameObject*> leaving;
    for (GameObject* root : world_.rootObjects()) {
        if (root->sceneHandle() == oldHandle)
            leaving.push_back(root);
    }
    for (GameObject* root : leaving)
        GameObject::Destroy(root);
    world_.FlushDestroyed();

    // Looked up at activation, so a scene registered again after the request uses its latest
    // builder.
    const Registered& scene = registry_.at(load.buildIndex);
    // Set before the builder runs, so GetActiveScene and activeSceneHandle already give the new
    // scene there.
    active_ = {nextHandle_++, load.buildIndex, scene.name};
    if (scene.builder) {
        World::BuildScope build;
        scene.builder();
    }
    load.state->Complete();
}

namespace {

// Tests the object before its children; an inactive or dying object hides its whole subtree.
GameObject* FindActiveIn(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy() || object.isDestroying())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (GameObject* child : object.children()) {
        if (GameObject* found = FindActiveIn(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

GameObject* SceneManager::FindActiveObject(std::string_view name) {
    World* world = World::CurrentOrNull();
    if (!world)
        return nullptr;
    for (GameObject* root : world->rootObjects()) {
        if (GameObject* found = FindActiveIn(*root, name))
            return found;
    }
    return nullptr;
}

// Only the first match counts: if it has no rectangle, later objects of that name are not tried.
std::optional<SceneManager::ActiveRect> SceneManager::FindActiveRect(std::string_view name) {
    GameObject* object = FindActiveObject(name);
    RectTransform* rect = object ? object->rectTransform() : nullptr;
    if (!rect)
        return std::nullopt;
    return ActiveRect{object, rect->GetWorldCorners()};
}

}  // namespace engine
