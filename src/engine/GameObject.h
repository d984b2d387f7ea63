// A scene object: name, active flag, parent and ordered children, a Transform, and its components.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

// Objects belong to the current world, which owns them; game code holds raw pointers for the length of a
// call and ObjectRef<T> for longer. Structural changes follow the frame: an object created during a frame
// is updated from the next one; a destroyed object becomes inactive at once and is removed at the end of
// the frame (then its ObjectRefs answer null).
class GameObject : public Object {
public:
    // Creates an active object under parent (at the root of the active scene when parent is null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Same, with a RectTransform (a UI element).
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    // Deferred destruction (end of frame); the object and its children become inactive at once.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps the object's root (and everything under it) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_.get(); }
    // The RectTransform of a UI object, else null.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }
    World& world() const { return *world_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    // The first component of type T on this object (the Transform counts for Transform types).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object, then its children depth first, in child order; inactive ones only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy was called on it or on a parent (it leaves at the end of the frame).
    bool isDestroying() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under parent (null: to the root); with worldPositionStays the world position,
    // rotation and scale are kept, otherwise the local ones. A parent inside this object is refused.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at index, or null when out of range.
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Moves the object to index among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names ("a/b/c"), inactive ones included; null when none.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* root();
    // The scene the object belongs to (its root's).
    int sceneHandle() const { return sceneHandle_; }

private:
    GameObject(World& world, std::string name, bool ui);
    void AttachComponent(std::unique_ptr<Component> component);
    template <typename T>
    static T* FirstOf(const GameObject& object);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    std::string name_;
    std::unique_ptr<Transform> transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int sceneHandle_ = 0;
    friend class World;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::FirstOf(const GameObject& object) {
    if constexpr (std::is_base_of_v<Transform, T>) {
        return dynamic_cast<T*>(object.transform_.get());
    } else {
        for (const auto& c : object.components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
}

template <typename T>
T* GameObject::GetComponent() const {
    return FirstOf<T>(*this);
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(transform_.get()))
            out.push_back(t);
    } else {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
    }
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (GameObject* child : children_)
        child->CollectInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* t = FirstOf<T>(*this))
        return t;
    for (GameObject* child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_)
            continue;
        if (T* t = FirstOf<T>(*o))
            return t;
    }
    return nullptr;
}

// Component's look-ups, defined here where GameObject is complete.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
