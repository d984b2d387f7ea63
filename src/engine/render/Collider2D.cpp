// Trigger overlap tests and the enter / stay / exit bookkeeping.
#include "engine/render/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Finds overlapping trigger colliders and reports to both sides when an overlap starts, lasts and
// ends. Colliders register on enable with the current world's TriggerSystem, which is made on
// demand. Its Check compares the pairs found now with those kept from the check before, and so
// chooses between enter, stay and exit. Disabling a collider sends its exits at once through
// Unregister instead of waiting for the next check. The list of systems is shared by all worlds,
// so current filters it by world.
std::vector<TriggerSystem*>& Systems() {
    static std::vector<TriggerSystem*> systems;
    return systems;
}

// Clamping the centre to the box gives the box's nearest point, and squared distances avoid a
// root. A circle at (3, 0) with radius 1 and a box ending at x = 2 are exactly 1 apart, which
// counts as touching. A centre inside the box has distance 0.
bool CircleBox(Vector2 c, float r, const Rect& box) {
    const float nx = Mathf::Clamp(c.x, box.x, box.xMax());
    const float ny = Mathf::Clamp(c.y, box.y, box.yMax());
    const float dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

// The offset follows the object's scale but not its rotation.
Vector2 Collider2D::worldCenter() const {
    const Vector3 s = transform()->lossyScale();
    return transform()->position().xy() + Vector2{offset_.x * s.x, offset_.y * s.y};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (auto* c = dynamic_cast<const CircleCollider2D*>(this))
        return Vector2::Distance(p, worldCenter()) <= c->worldRadius();
    if (auto* b = dynamic_cast<const BoxCollider2D*>(this)) {
        const Rect r = b->worldRect();
        return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
    }
    return false;
}

void Collider2D::OnEnable() {
    if (TriggerSystem* s = TriggerSystem::EnsureExists())
        s->Register(this);
}

void Collider2D::OnDisable() {
    // Uses current rather than EnsureExists, so that disabling a collider does not create a system
    // just to leave it.
    if (TriggerSystem* s = TriggerSystem::current())
        s->Unregister(this);
}

// Absolute values keep the radius positive on mirrored objects: radius 0.5 under scale (2, -3)
// gives 1.5.
float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    if (auto* c = dynamic_cast<const CircleCollider2D*>(&other)) {
        const float r = worldRadius() + c->worldRadius();
        const Vector2 d = worldCenter() - c->worldCenter();
        return d.x * d.x + d.y * d.y <= r * r;
    }
    if (auto* b = dynamic_cast<const BoxCollider2D*>(&other))
        return CircleBox(worldCenter(), worldRadius(), b->worldRect());
    return false;
}

// Taking absolute sizes keeps width and height from going negative under a mirrored scale; the
// overlap tests rely on x being the left edge and y the lower one.
Rect BoxCollider2D::worldRect() const {
    const Vector3 s = transform()->lossyScale();
    const float w = std::fabs(size_.x * s.x), h = std::fabs(size_.y * s.y);
    const Vector2 c = worldCenter();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    if (auto* b = dynamic_cast<const BoxCollider2D*>(&other)) {
        const Rect x = worldRect(), y = b->worldRect();
        // Two spans overlap when each starts no later than the other ends, and boxes must do so on
        // both axes. Shared edges count.
        return x.x <= y.xMax() && y.x <= x.xMax() && x.y <= y.yMax() && y.y <= x.yMax();
    }
    if (auto* c = dynamic_cast<const CircleCollider2D*>(&other))
        return CircleBox(c->worldCenter(), c->worldRadius(), worldRect());
    return false;
}

TriggerSystem* TriggerSystem::current() {
    World* world = World::CurrentOrNull();
    for (TriggerSystem* s : Systems())
        if (world && &s->gameObject()->world() == world && !s->gameObject()->isDestroying())
            return s;
    return nullptr;
}

TriggerSystem* TriggerSystem::EnsureExists() {
    if (TriggerSystem* s = current())
        return s;
    World* world = World::CurrentOrNull();
    // A world that is missing or going away gets no new system, so callers must handle null.
    if (!world || world->isTearingDown())
        return nullptr;
    GameObject* object = GameObject::Create("Physics2D");
    GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<TriggerSystem>();
}

void TriggerSystem::Awake() {
    Systems().push_back(this);
}

void TriggerSystem::OnDestroy() {
    std::erase(Systems(), this);
    colliders_.clear();
    contacts_.clear();
}

void TriggerSystem::Register(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void TriggerSystem::Unregister(Collider2D* collider) {
    std::erase(colliders_, collider);
    // The collider's contacts leave contacts_ before any exit is sent, so handlers see the list
    // without them and the next Check does not report the same exits again.
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != collider && c.b != collider)
            return false;
        ended.push_back(c);
        return true;
    });
    // A world being torn down sends no exits: the objects they would reach are going away too.
    World* world = World::CurrentOrNull();
    if (world && world->isTearingDown())
        return;
    for (const Contact& c : ended) {
        Send(c.a, c.b, 2);
        Send(c.b, c.a, 2);
    }
}

// Kind 0 is enter, 1 is stay and 2 is exit. Exits still reach objects being destroyed and
// components that are disabled, so a handler can undo what it did on enter. The collider's own
// event fires before the handler components are called.
void TriggerSystem::Send(Collider2D* self, Collider2D* other, int kind) {
    GameObject* object = self->gameObject();
    if (object->isDestroying() && kind != 2)
        return;
    UIEvent<Collider2D*>& event = kind == 0   ? self->onTriggerEnter
                                  : kind == 1 ? self->onTriggerStay
                                              : self->onTriggerExit;
    event.Invoke(other);
    // Handlers are gathered first because a callback may add components to the object and disturb
    // a loop over them.
    std::vector<ITriggerHandler2D*> handlers;
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<ITriggerHandler2D*>(c.get()); h && (c->isActiveAndEnabled() || kind == 2))
            handlers.push_back(h);
    for (ITriggerHandler2D* h : handlers) {
        if (kind == 0)
            h->OnTriggerEnter2D(other);
        else if (kind == 1)
            h->OnTriggerStay2D(other);
        else
            h->OnTriggerExit2D(other);
    }
}

void TriggerSystem::Check() {
    std::vector<Contact> now;
    const auto colliders = colliders_;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        // Starting at i + 1 visits each pair once and never pairs a collider with itself. The work
        // grows with the square of the count: 100 colliders make 4950 pairs.
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (!a->isTrigger() && !b->isTrigger())
                continue;
            // Colliders on the same object do not report each other.
            if (a->gameObject() == b->gameObject())
                continue;
            if (a->Overlaps(*b))
                now.push_back({a, b});
        }
    }
    // A pair matches in either order, so two colliders make one contact whichever of them comes
    // first in the list.
    auto same = [](const Contact& x, const Contact& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    const auto before = contacts_;
    // Stored before any callback, so a collider that a handler disables gets its exits from this
    // check's pairs rather than the previous ones.
    contacts_ = now;
    for (const Contact& c : now) {
        const bool was =
            std::any_of(before.begin(), before.end(), [&](const Contact& p) { return same(p, c); });
        Send(c.a, c.b, was ? 1 : 0);
        Send(c.b, c.a, was ? 1 : 0);
    }
    // Pairs that were touching before and are not now get their exits, after all enters and stays
    // of this check.
    for (const Contact& c : before) {
        if (std::any_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); }))
            continue;
        Send(c.a, c.b, 2);
        Send(c.b, c.a, 2);
    }
}

}  // namespace engine
