// 2D trigger colliders (circle and box) and the callbacks they send when they start, keep and stop
// overlapping; overlaps are checked once per frame, after the frame's updates and routines.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Collider2D;

// Components on a collider's object that want its trigger callbacks implement this.
struct ITriggerHandler2D {
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class Collider2D : public Component {
public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    // Pairs where at least one collider is a trigger report overlaps.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    // The centre in world space.
    Vector2 worldCenter() const;
    virtual bool Overlaps(const Collider2D& other) const = 0;
    bool OverlapPoint(Vector2 point) const;

    UIEvent<Collider2D*> onTriggerEnter, onTriggerStay, onTriggerExit;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 offset_;
    bool isTrigger_ = true;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    // The radius scaled by the object's larger scale axis.
    float worldRadius() const;
    bool Overlaps(const Collider2D& other) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    // The box in world space (axis aligned; rotation is not applied).
    Rect worldRect() const;
    bool Overlaps(const Collider2D& other) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

// The once-per-frame overlap check; lives on a kept-alive object made with the first collider.
class TriggerSystem : public Component {
public:
    static TriggerSystem* current();
    static TriggerSystem* EnsureExists();
    // Checks every pair now (the system does it each frame in LateUpdate).
    void Check();
    void Register(Collider2D* collider);
    // Sends the exits of the collider's overlaps and forgets it.
    void Unregister(Collider2D* collider);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { Check(); }

private:
    struct Contact {
        Collider2D* a;
        Collider2D* b;
    };
    static void Send(Collider2D* self, Collider2D* other, int kind);
    std::vector<Collider2D*> colliders_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
