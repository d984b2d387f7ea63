// GameObject: creation, hierarchy, activation and destruction requests (the world carries them out).
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps parent pointers, child lists and scene handles in step as objects move through the tree,
// and leaves creation, destruction, root lists and the refresh of active states to the world.
// SetParent unlinks the object, links it to its new place, passes a new parent's scene to the
// whole subtree through SetSceneOf, and restores the world pose before the refresh. SetSceneOf
// takes a setter because a free function cannot reach the private sceneHandle_, while a lambda
// written inside a member can.
void SetSceneOf(GameObject& object, int handle, void (*setter)(GameObject&, int)) {
    setter(object, handle);
    for (GameObject* child : object.children())
        SetSceneOf(*child, handle, setter);
}

}  // namespace

GameObject::GameObject(World& world, std::string name, bool ui) : world_(&world), name_(std::move(name)) {
    if (ui) {
        transform_ = std::make_unique<RectTransform>(*this);
    } else {
        transform_ = std::make_unique<Transform>(*this);
    }
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    return World::Current().NewObject(std::move(name), parent, true);
}

void GameObject::Destroy(GameObject* object) {
    if (object)
        object->world_->RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    // A component receives its world_ in AttachComponent; one without it is ignored.
    if (component && component->world_)
        component->world_->RequestDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    // Starts from the root so that a tree is never split between scenes: marking a child also
    // marks its parents and siblings.
    SetSceneOf(*object->root(), SceneManager::kDontDestroyOnLoadHandle,
               [](GameObject& o, int handle) { o.sceneHandle_ = handle; });
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; it stays valid because the vector moves the
    // owning pointers, not the component. The back pointers are set before the world is told, so
    // they are ready for use in AddComponentOf.
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_.get();
    c.world_ = world_;
    components_.push_back(std::move(component));
    world_->AddComponentOf(*this, c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Leaves the sibling order alone too: naming the present parent again does not move the object
    // to the end.
    if (parent == parent_)
        return;
    // A cycle would make root() loop forever and SetSceneOf recurse without end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot put \"{}\" under its own child \"{}\"", name_, parent->name_);
        return;
    }
    if (parent && parent->world_ != world_) {
        Log::Error("Cannot put \"{}\" under an object of another world", name_);
        return;
    }
    // World values depend on the parents, so they are read while the old parent is still linked.
    Vector3 worldPosition, worldEuler, worldScale;
    if (worldPositionStays) {
        worldPosition = transform_->position();
        worldEuler = transform_->eulerAngles();
        worldScale = transform_->lossyScale();
    }
    // Fetched before parent_ changes, so that the object leaves its old siblings and not the new
    // ones.
    auto& siblings = world_->SiblingsOf(*this);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        SetSceneOf(*this, parent->sceneHandle_, [](GameObject& o, int handle) { o.sceneHandle_ = handle; });
    } else {
        world_->AddRoot(*this);
    }
    transform_->MarkChanged();
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vector3::One();
        // Worked out per axis: world scale 6 under a parent of scale 2 gives local scale 3. Under
        // a parent scale of 0 the world value is used as it is, which avoids a division by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
        transform_->SetEulerAngles(worldEuler);
        transform_->SetPosition(worldPosition);
    }
    world_->RefreshActive(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[index];
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = world_->SiblingsOf(const_cast<GameObject&>(*this));
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // An object missing from the list also answers 0.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = world_->SiblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Clamped after the erase, so index counts among the others: moving A to 2 in A, B, C leaves
    // two entries and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(world_->SiblingsOf(*this).size()));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b".
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children_) {
            // The first child of that name is taken for good: if two are called "a" and just the
            // second has a "b", "a/b" finds nothing.
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    // A path without a name, such as "/", never leaves this object and answers null.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // Starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == ancestor)
            return true;
    }
    return false;
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_)
        r = r->parent_;
    return r;
}

}  // namespace engine
