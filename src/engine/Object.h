// Base of everything that lives in a world (objects and components), and the weak reference to one.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// An engine object: has an instance id and a life flag that weak references watch, so a reference held
// anywhere answers null once the object is gone (at the end of the frame it was destroyed in).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A number unique among all objects ever made in this process.
    std::uint64_t GetInstanceID() const { return instanceId_; }
    // The flag a weak reference holds: true while the object exists.
    std::shared_ptr<const bool> LifeFlag() const { return life_; }

private:
    std::shared_ptr<bool> life_;
    std::uint64_t instanceId_;
    friend class World;
};

// A weak reference to a GameObject or a component: get() answers null once the object was destroyed.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : object_(object) {
        if (object)
            life_ = object->LifeFlag();
    }

    T* get() const { return (life_ && *life_) ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = ObjectRef(); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> life_;
};

}  // namespace engine
