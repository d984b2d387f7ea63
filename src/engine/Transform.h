// Position, rotation and scale of a GameObject, relative to its parent, and the world conversions.
#pragma once

#include "engine/Math.h"

#include <cstring>
#include <string_view>

namespace engine {

class GameObject;

// Every GameObject has one (a RectTransform for UI objects). Rotation is kept as Euler angles in degrees
// (applied z, then x, then y); world rotation composes the rotations of the parents, world scale their
// scales. The hierarchy itself lives on GameObject; the forwarding calls here are for convenience.
// The world transform is kept once worked out: every local change, and every move to another parent,
// marks it stale for this transform and everything under it, so reading positions costs no walk up
// the parent chain while nothing moved.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }
    Transform* parent() const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position) {
        if (SameBits(localPosition_, position))
            return;
        localPosition_ = position;
        MarkMoved();
    }
    // Read from the kept world transform while nothing above or here moved.
    Vector3 position() const { return worldKept_ ? worldPosition_ : WorkOutPosition(); }
    void SetPosition(Vector3 position);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        if (SameBits(localScale_, scale))
            return;
        localScale_ = scale;
        localLinearKept_ = false;
        MarkChanged();
    }
    // The world scale (product of the local scales up the chain).
    Vector3 lossyScale() const;

    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees) {
        if (SameBits(localEuler_, degrees))
            return;
        localEuler_ = degrees;
        localLinearKept_ = false;
        MarkChanged();
    }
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

    // Marks the kept world transform stale here and in every transform below (the hierarchy calls it
    // when the object moves to another parent).
    void MarkChanged();
    // The same when only the local position changed: the rotations and scales of the chain, and the
    // inverse of this one, stay kept.
    void MarkMoved();

    // A 3 x 3 matrix and an affine map, in double precision.
    struct Mat3 {
        double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    };
    struct Affine {
        Mat3 linear;
        double offset[3] = {0, 0, 0};
    };

protected:
    // Setting a value to itself (bit for bit, so 0 and -0 differ) keeps what is worked out.
    static bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

    GameObject& owner_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    Vector3 localEuler_;

private:
    // Local to world (rotation, scale and position of the whole chain), kept until marked stale.
    const Affine& World() const;
    // The world rotation alone (the rotations of the chain, without scale).
    const Mat3& WorldRotation() const;
    // The inverse of World().linear; false when it is singular (a zero scale).
    bool WorldInverse(const Mat3*& inverse) const;

    // This transform's own rotation times its scale.
    const Mat3& LocalLinear() const;
    Vector3 WorkOutPosition() const;

    // Stale flags: a stale transform has only stale transforms below it (for each flag). The world
    // offset goes stale with a move; the world's linear part, the world rotation and the inverse only
    // with a rotation, a scale or a new parent.
    mutable bool worldKept_ = false;
    mutable bool linearKept_ = false;
    mutable bool rotationKept_ = false;
    mutable bool inverseKept_ = false;
    mutable bool invertible_ = false;
    mutable bool localLinearKept_ = false;
    mutable Affine world_;
    mutable Vector3 worldPosition_;  // world_.offset in single precision
    mutable Mat3 worldRotation_;
    mutable Mat3 worldInverse_;
    mutable Mat3 localLinear_;
};

}  // namespace engine
