// Base of every behaviour attached to a GameObject: life-cycle hooks, per-frame hooks and routines.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class World;

// Hook order (called by the world, never by game code):
//  Awake      once, when the component is added to an active object (or when its object first becomes
//             active; inside a template or scene build, after the whole build is done)
//  OnEnable   after Awake, and each time the component becomes enabled on an active object
//  Start      once, before its first Update (in the frame after it was created, when created mid-frame)
//  Update, LateUpdate   every frame while enabled on an active object
//  OnDisable  when disabled, deactivated or destroyed (Destroy makes the object inactive at once)
//  OnDestroy  at the end of the frame in which it or its object was destroyed (only if Awake ran)
// The application hooks reach every awake component on an active object.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine owned by this component; it runs at once up to its first wait. Stopped when the
    // object becomes inactive or the component is destroyed (disabling the component does not stop it).
    // On an inactive object nothing starts (logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing and tell the world so: a component whose class does not override one
    // leaves that hook's per-frame list after its first call. An override never calls them.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which it keeps for life
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroying_ = false;
    bool joined_ = false;  // in the world's per-frame list
    bool destroyHookRan_ = false;
    bool updates_ = true;      // Update may be overridden: in the world's Update list while live
    bool lateUpdates_ = true;  // LateUpdate may be overridden: in the world's LateUpdate list while live
    std::uint64_t order_ = 0;  // creation number in the world
    friend class GameObject;
    friend class World;
};

}  // namespace engine

#include "engine/GameObject.h"
