// Position, rotation and scale of a GameObject, relative to its parent, and the world conversions.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {

class GameObject;

// Every GameObject has one (a RectTransform for UI objects). Rotation is kept as Euler angles in degrees
// (applied z, then x, then y); world rotation composes the rotations of the parents, world scale their
// scales. The hierarchy itself lives on GameObject; the forwarding calls here are for convenience.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }
    Transform* parent() const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 position() const;
    void SetPosition(Vector3 position);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    // The world scale (product of the local scales up the chain).
    Vector3 lossyScale() const;

    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
    // World rotation as Euler angles in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);

    // Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Local vector (with scale and rotation, without position) to world space, and back.
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    // Moves by a world-space offset.
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    // Hierarchy, forwarded to the GameObject.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    GameObject& owner_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    Vector3 localEuler_;
};

}  // namespace engine
