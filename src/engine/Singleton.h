// Singleton<T>: the base of one-instance managers (class GameManager : public
// engine::Singleton<GameManager>).
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <type_traits>
#include <typeindex>

namespace engine {

// The instance is recorded per world, so no instance outlives the world it lives in.
// Instance(): the recorded instance; else the first live T in the loaded scenes (recorded); else a new
// object from the template "Prefabs/" + T's type name, named by that type name (a T with no template gets
// a bare object of that name). HasInstance() never creates. A derived class that overrides Awake,
// OnDestroy or OnApplicationQuit calls the base version first.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        World* world = World::CurrentOrNull();
        if (!world) {
            Log::Error("{}::Instance() without a world", TypeName<T>());
            return nullptr;
        }
        if (Component* recorded = world->RecordedSingleton(typeid(T)))
            return static_cast<T*>(recorded);
        if (T* found = SceneManager::FindObjectOfType<T>()) {
            world->RecordSingleton(typeid(T), found);
            return found;
        }
        if (world->isTearingDown())
            return nullptr;
        T* created = Create();
        world->RecordSingleton(typeid(T), created);
        return created;
    }

    static bool HasInstance() {
        World* world = World::CurrentOrNull();
        return world && world->RecordedSingleton(typeid(T)) != nullptr;
    }

    static bool IsDestroyed() { return !HasInstance(); }

protected:
    // Records this instance when none is recorded yet; a second copy runs unrecorded.
    void Awake() override {
        World& world = World::Current();
        if (!world.RecordedSingleton(typeid(T)))
            world.RecordSingleton(typeid(T), this);
    }
    void OnDestroy() override { Forget(); }
    void OnApplicationQuit() override { Forget(); }

private:
    void Forget() {
        if (World* world = World::CurrentOrNull())
            world->ForgetSingleton(typeid(T), this);
    }

    static T* Create() {
        const std::string name = TypeName<T>();
        const std::string key = "Prefabs/" + name;
        if (Templates::Exists(key)) {
            if (GameObject* object = Templates::Instantiate(key)) {
                object->SetName(name);
                if (T* instance = object->GetComponentInChildren<T>(true))
                    return instance;
                Log::Error("Template \"{}\" holds no {}; one is added", key, name);
                return object->AddComponent<T>();
            }
        }
        if constexpr (std::is_default_constructible_v<T>) {
            return GameObject::Create(name)->AddComponent<T>();
        } else {
            Log::Error("No template \"{}\" for the singleton {}", key, name);
            return nullptr;
        }
    }
};

}  // namespace engine
