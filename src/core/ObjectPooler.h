// Pools of reusable scene objects created from named templates: units, projectiles, effects, popups
// and battle items are taken from a pool and put back instead of being destroyed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

// T is the component on the template's root. A key is prePath + the caller's name; every instance handed
// out is named exactly its key, and Put files an instance under its current name. Resting instances come
// back first in, first out per key. Main thread only.
template <typename T>
class ObjectPooler {
public:
    using Callback = std::function<void(T*)>;

    ObjectPooler() = default;
    explicit ObjectPooler(std::string prefix) : prePath(std::move(prefix)) {}

    // Creates num hidden instances of the key under parent and rests them in the pool.
    void PreLoad(const std::string& name, int num, engine::GameObject* parent) {
        this->parent = parent;
        const std::string key = prePath + name;
        if (!LoadTemplate(key))
            return;
        for (int i = 0; i < num; ++i) {
            T* instance = Create(key, parent);
            if (!instance)
                return;
            instance->gameObject()->SetActive(false);
            // An instance that files itself when hidden is already resting.
            if (!resting.count(instance->GetInstanceID()))
                Put(instance);
        }
    }

    // An instance at the root of the scene, at scale 1 and world position 0.
    T* Get(const std::string& name) {
        return Get(name, nullptr, engine::Vector3::One(), engine::Vector3(), false);
    }

    // The oldest resting instance moved under parent, or a new one created there; shown, named by its
    // key, scale and position as they are. None (logged) when the key has no template.
    T* Get(const std::string& name, engine::GameObject* parent) {
        const std::string key = prePath + name;
        if (T* rested = TakeResting(key)) {
            rested->gameObject()->SetParent(parent);
            Show(*rested, key);
            return rested;
        }
        T* created = LoadTemplate(key) ? Create(key, parent) : nullptr;
        if (created)
            Show(*created, key);
        return created;
    }

    // As above, then placed: under parent, local scale, and local (relativeLocal) or world position.
    T* Get(const std::string& name, engine::GameObject* parent, engine::Vector3 scale,
           engine::Vector3 position, bool relativeLocal) {
        const std::string key = prePath + name;
        T* instance = TakeResting(key);
        if (!instance && LoadTemplate(key))
            instance = Create(key, parent);
        if (instance)
            Place(*instance, key, parent, scale, position, relativeLocal);
        return instance;
    }

    // As the placing Get, but a template not loaded yet is loaded over a frame; the instance is handed
    // to callback when ready, or none when nothing could be made (so the caller's failure path runs).
    engine::Routine GetASync(std::string name, engine::GameObject* parent, engine::Vector3 scale,
                             engine::Vector3 position, bool relativeLocal, Callback callback) {
        const std::string key = prePath + name;
        const engine::ObjectRef<engine::GameObject> parentRef(parent);
        T* instance = TakeResting(key);
        if (!instance) {
            bool loaded = resources.count(key) > 0;
            if (!loaded) {
                engine::TemplateRequest request = engine::Templates::LoadAsync(key);
                co_await request;
                loaded = request.asset() != nullptr;
                if (loaded)
                    resources.insert(key);
            }
            if (loaded && parent && !parentRef) {
                engine::Log::Warning("ObjectPooler: the parent of \"{}\" is gone", key);
                loaded = false;
            }
            if (loaded)
                instance = Create(key, parentRef.get());
        }
        if (instance)
            Place(*instance, key, parentRef.get(), scale, position, relativeLocal);
        if (callback)
            callback(instance);
    }

    // Rests the instance under the key of its current object name; neither hides nor moves it. An
    // instance already resting is not filed twice (logged).
    void Put(T* obj) {
        if (!obj)
            return;
        const std::uint64_t id = obj->GetInstanceID();
        if (resting.count(id)) {
            engine::Log::Warning("ObjectPooler: \"{}\" is already in the pool", obj->gameObject()->name());
            return;
        }
        resting.insert(id);
        _poolManager[obj->gameObject()->name()].push_back(engine::ObjectRef<T>(obj));
    }

    // A queue exists for the key (it may be empty).
    bool Has(const std::string& name) const { return _poolManager.count(prePath + name) > 0; }
    // The number of keys with a queue, not of instances.
    int Count() const { return static_cast<int>(_poolManager.size()); }

    // The oldest resting instance of a whole key (no prefix added); the queue goes when it empties.
    T* GetRemove(const std::string& key) {
        T* instance = TakeResting(key);
        auto found = _poolManager.find(key);
        if (found != _poolManager.end() && found->second.empty())
            _poolManager.erase(found);
        return instance;
    }

    // Destroys every resting instance and forgets all queues; loaded templates stay.
    void Clear() {
        for (auto& [key, queue] : _poolManager) {
            for (auto& ref : queue) {
                if (T* instance = ref.get())
                    engine::GameObject::Destroy(instance->gameObject());
            }
        }
        _poolManager.clear();
        resting.clear();
    }

private:
    T* TakeResting(const std::string& key) {
        auto found = _poolManager.find(key);
        if (found == _poolManager.end())
            return nullptr;
        auto& queue = found->second;
        while (!queue.empty()) {
            engine::ObjectRef<T> ref = queue.front();
            queue.pop_front();
            // An instance destroyed while resting (its scene unloaded) is skipped.
            if (T* instance = ref.get()) {
                resting.erase(instance->GetInstanceID());
                return instance;
            }
        }
        return nullptr;
    }

    // Loads the template of a key once; false (logged by the templates) when the key has none. A missing
    // template is not remembered as loaded, so one registered later is found.
    bool LoadTemplate(const std::string& key) {
        if (resources.count(key))
            return true;
        if (!engine::Templates::Load(key))
            return false;
        resources.insert(key);
        return true;
    }

    T* Create(const std::string& key, engine::GameObject* under) {
        engine::GameObject* object = engine::Templates::Instantiate(key, under);
        if (!object)
            return nullptr;
        T* instance = object->GetComponent<T>();
        if (!instance)
            instance = object->GetComponentInChildren<T>(true);
        if (!instance) {
            engine::Log::Error("ObjectPooler: template \"{}\" has no component of the pool's kind", key);
            engine::GameObject::Destroy(object);
            return nullptr;
        }
        object->SetName(key);
        return instance;
    }

    static void Show(T& instance, const std::string& key) {
        instance.gameObject()->SetName(key);
        instance.gameObject()->SetActive(true);
    }

    static void Place(T& instance, const std::string& key, engine::GameObject* under, engine::Vector3 scale,
                      engine::Vector3 position, bool relativeLocal) {
        Show(instance, key);
        engine::GameObject* object = instance.gameObject();
        object->SetParent(under);
        object->transform()->SetLocalScale(scale);
        if (relativeLocal) {
            object->transform()->SetLocalPosition(position);
        } else {
            object->transform()->SetPosition(position);
        }
    }

    std::string prePath;
    std::map<std::string, std::deque<engine::ObjectRef<T>>> _poolManager;
    std::set<std::string> resources;  // keys whose template is loaded
    std::unordered_set<std::uint64_t> resting;
    engine::GameObject* parent = nullptr;
};
