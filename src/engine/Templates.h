// Templates: object builders registered by key ("Prefabs/Popup/PopupMission"), loaded at once or over a
// frame, and instantiated into new object hierarchies.
#pragma once

#include "engine/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

// One registered template. Instantiate runs the builder inside a World::BuildScope, so the components'
// Awake sees the whole built hierarchy.
class Template {
public:
    // Builds the hierarchy under parent (null: at the root) and returns its root object.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Template(std::string key, Builder builder) : key_(std::move(key)), builder_(std::move(builder)) {}
    const std::string& key() const { return key_; }
    // A new object hierarchy; null (logged) when the builder made nothing.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string key_;
    Builder builder_;
};

// An asynchronous template load: done in the next frame the first time a key loads, at once afterwards.
class TemplateRequest : public AsyncOperation {
public:
    TemplateRequest() = default;
    TemplateRequest(std::shared_ptr<AsyncState> state, std::shared_ptr<const Template*> asset)
        : AsyncOperation(std::move(state)), asset_(std::move(asset)) {}
    // The loaded template, null while loading or when the key has none.
    const Template* asset() const { return asset_ && isDone() ? *asset_ : nullptr; }

private:
    std::shared_ptr<const Template*> asset_;
};

// The templates of the current world (static calls reach World::Current()). A key without a template
// answers null and logs an error; nothing crashes.
class Templates {
public:
    explicit Templates(World& world) : world_(world) {}

    // Registers (or replaces) the builder of a key.
    static void Register(std::string key, Template::Builder builder);
    static bool Exists(std::string_view key);
    // Loaded once already (by Load or a completed LoadAsync).
    static bool IsLoaded(std::string_view key);
    // Loads at once; null and an error log when the key has no template.
    static const Template* Load(std::string_view key);
    static TemplateRequest LoadAsync(std::string_view key);
    // Load, then Instantiate; null when the key has no template.
    static GameObject* Instantiate(std::string_view key, GameObject* parent = nullptr);
    // Forgets what was loaded (templates stay registered), so the next async load takes a frame again.
    static void UnloadAll();

    // Completes the loads requested in earlier frames (the world calls it once per frame).
    void AdvanceLoads();

private:
    struct PendingLoad {
        std::string key;
        std::shared_ptr<AsyncState> state;
        std::shared_ptr<const Template*> asset;
    };
    const Template* Find(std::string_view key) const;
    const Template* LoadNow(std::string_view key);

    World& world_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> registry_;
    std::set<std::string, std::less<>> loaded_;
    std::vector<PendingLoad> pending_;
};

}  // namespace engine
