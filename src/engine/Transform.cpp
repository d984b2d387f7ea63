// Transform math: Euler rotations (z, then x, then y), world conversions through the parent chain.
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Works out local-to-world maps, world rotations and inverses on demand and keeps them until a
// change makes them stale. Setters push staleness down the children through MarkMoved or
// MarkChanged; reads go up the parents through World() and WorldRotation() and stop at the first
// kept result. Matrices act on column vectors, so the rightmost factor applies first. The math
// runs in double and is rounded to float for the Vector3 results.
struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec ToVec(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 ToVector3(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

using Mat3 = Transform::Mat3;
using Affine = Transform::Affine;

Mat3 Multiply(const Mat3& a, const Mat3& o) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * o.m[0][j] + a.m[i][1] * o.m[1][j] + a.m[i][2] * o.m[2][j];
    return r;
}
Vec Apply(const Mat3& a, Vec v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
            a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}
// For a pure rotation this is also the inverse, which SetEulerAngles relies on; with scale in the
// matrix it would not be.
Mat3 Transposed(const Mat3& a) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[j][i];
    return r;
}
// The inverse, or false when the matrix is singular (a zero scale).
bool Inverse(const Mat3& a3, Mat3& out) {
    const auto& m = a3.m;
    const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                 h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant shrinks with the cube of a uniform scale: 1e-9 gives 1e-27 and passes, 1e-11
    // gives 1e-33 and counts as singular. On false, out is left untouched.
    if (std::abs(det) < 1e-30)
        return false;
    const double s = 1.0 / det;
    out.m[0][0] = (e * i - f * h) * s;
    out.m[0][1] = (c * h - b * i) * s;
    out.m[0][2] = (b * f - c * e) * s;
    out.m[1][0] = (f * g - d * i) * s;
    out.m[1][1] = (a * i - c * g) * s;
    out.m[1][2] = (c * d - a * f) * s;
    out.m[2][0] = (d * h - e * g) * s;
    out.m[2][1] = (b * g - a * h) * s;
    out.m[2][2] = (a * e - b * d) * s;
    return true;
}

constexpr double kDegToRad = std::numbers::pi / 180.0;

double Cos(double degrees) {
    // Exact values for the right angles the game uses, so a half turn mirrors without rounding noise.
    const double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign of the angle, so each quarter turn is tested in both forms, such as 270
    // and -90.
    if (r == 0)
        return 1;
    if (r == 90 || r == -270)
        return 0;
    if (r == 180 || r == -180)
        return -1;
    if (r == 270 || r == -90)
        return 0;
    return std::cos(degrees * kDegToRad);
}
// Going through Cos carries its exact right angles over: Sin(180) is Cos(90), exactly 0.
double Sin(double degrees) {
    return Cos(degrees - 90.0);
}

Mat3 RotationFromEuler(Vector3 e) {
    const double cx = Cos(e.x), sx = Sin(e.x), cy = Cos(e.y), sy = Sin(e.y), cz = Cos(e.z), sz = Sin(e.z);
    Mat3 rx, ry, rz;
    // A Mat3 starts as the identity, so only the four entries of each turn are set.
    rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
    ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
    rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
    return Multiply(Multiply(ry, rx), rz);
}

double Normalize360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative angle such as -1e-12 would otherwise come out just under 360 instead of 0.
    if (r >= 360.0 - 1e-9)
        r = 0;
    return r;
}

// Reads the angles back from the product RotationFromEuler builds, whose middle row is (cx*sz,
// cx*cz, -sx). asin keeps x within -90 to 90, so the same rotation may return as other angles:
// (120, 0, 0) comes back as (60, 180, 180).
Vector3 EulerFromRotation(const Mat3& r) {
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const double sx = std::clamp(-r.m[1][2], -1.0, 1.0);
    const double x = std::asin(sx);
    double y, z;
    // With x at 90 or -90, y and z turn about the same axis and cannot be told apart. z is then
    // set to 0 and y takes the whole turn: (90, 50, 20) comes back as (90, 30, 0).
    if (std::abs(std::cos(x)) > 1e-9) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    return {static_cast<float>(Normalize360(x / kDegToRad)), static_cast<float>(Normalize360(y / kDegToRad)),
            static_cast<float>(Normalize360(z / kDegToRad))};
}

Mat3 Scale(Vector3 s) {
    Mat3 r;
    r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
    return r;
}

Vec ApplyAffine(const Affine& a, Vec p) {
    Vec v = Apply(a.linear, p);
    return {v.x + a.offset[0], v.y + a.offset[1], v.z + a.offset[2]};
}

}  // namespace

// inverseKept_ needs no test of its own, because WorldInverse calls World() and so a kept inverse
// implies a kept linear part. localLinearKept_ is left alone: it depends on this transform's own
// angles and scale, and their setters clear it.
void Transform::MarkChanged() {
    // Nothing kept here means nothing kept below: the walk ends.
    if (!worldKept_ && !linearKept_ && !rotationKept_)
        return;
    worldKept_ = linearKept_ = rotationKept_ = inverseKept_ = false;
    for (GameObject* child : owner_.children())
        child->transform()->MarkChanged();
}

// Stopping here is sound because World() refreshes the parent before the child, so a stale
// transform has no fresh one below it. linearKept_ stays set, which lets World() redo only the
// offset.
void Transform::MarkMoved() {
    if (!worldKept_)
        return;
    worldKept_ = false;
    for (GameObject* child : owner_.children())
        child->transform()->MarkMoved();
}

const Transform::Mat3& Transform::LocalLinear() const {
    if (!localLinearKept_) {
        localLinear_ = Multiply(RotationFromEuler(localEuler_), Scale(localScale_));
        localLinearKept_ = true;
    }
    return localLinear_;
}

const Affine& Transform::World() const {
    if (worldKept_)
        return world_;
    // Read through the virtual call, not the field, so a subclass can supply its own position.
    const Vec local = ToVec(localPosition());
    if (const Transform* p = parent()) {
        // Asking the parent first brings the whole chain up to date, which the early exits of the
        // Mark functions depend on.
        const Affine& above = p->World();
        if (!linearKept_)
            world_.linear = Multiply(above.linear, LocalLinear());
        // A parent at (10, 0, 0) with scale 2 puts a local (1, 0, 0) at (12, 0, 0).
        const Vec offset = ApplyAffine(above, local);
        world_.offset[0] = offset.x, world_.offset[1] = offset.y, world_.offset[2] = offset.z;
    } else {
        if (!linearKept_)
            world_.linear = LocalLinear();
        world_.offset[0] = local.x, world_.offset[1] = local.y, world_.offset[2] = local.z;
    }
    // The kept world transform's offset is the parent's map of the local position, worked out once.
    worldPosition_ = ToVector3({world_.offset[0], world_.offset[1], world_.offset[2]});
    linearKept_ = worldKept_ = true;
    return world_;
}

// Kept apart from World().linear, since that one has scale mixed in and angles could not be read
// from it reliably.
const Mat3& Transform::WorldRotation() const {
    if (rotationKept_)
        return worldRotation_;
    const Mat3 local = RotationFromEuler(localEuler_);
    const Transform* p = parent();
    worldRotation_ = p ? Multiply(p->WorldRotation(), local) : local;
    rotationKept_ = true;
    return worldRotation_;
}

bool Transform::WorldInverse(const Mat3*& inverse) const {
    if (!inverseKept_) {
        // Failure is kept as well, so a singular matrix is not inverted again on every call. The
        // inverse may be used only when this returns true.
        invertible_ = Inverse(World().linear, worldInverse_);
        inverseKept_ = true;
    }
    inverse = &worldInverse_;
    return invertible_;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::WorkOutPosition() const {
    World();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

// Multiplies axis by axis and ignores rotation, so it can differ from the real stretch. A child
// scaled (1, 2, 1) and turned 90 about z under a parent scaled (3, 1, 1) gives (3, 2, 1), though
// its own y axis is stretched by 6.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::eulerAngles() const {
    return EulerFromRotation(WorldRotation());
}

void Transform::SetEulerAngles(Vector3 degrees) {
    const Transform* p = parent();
    if (!p) {
        SetLocalEulerAngles(degrees);
        return;
    }
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted world rotation: under a parent at y 90, a wanted y of 120 gives a local y of 30.
    SetLocalEulerAngles(
        EulerFromRotation(Multiply(Transposed(p->WorldRotation()), RotationFromEuler(degrees))));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return ToVector3(ApplyAffine(World(), ToVec(local)));
}

// Undoes World() in reverse order, offset first and then the linear part. With a singular linear
// part there is no answer and a default Vector3 is returned.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Mat3* inverse = nullptr;
    if (!WorldInverse(inverse))
        return {};
    const Affine& a = World();
    Vec w = ToVec(world);
    return ToVector3(Apply(*inverse, {w.x - a.offset[0], w.y - a.offset[1], w.z - a.offset[2]}));
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return ToVector3(Apply(World().linear, ToVec(local)));
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Mat3* inverse = nullptr;
    if (!WorldInverse(inverse))
        return {};
    return ToVector3(Apply(*inverse, ToVec(world)));
}

// The GameObject changes the hierarchy; a null parent is passed on as null.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}
int Transform::childCount() const {
    return owner_.childCount();
}
Transform* Transform::GetChild(int index) const {
    GameObject* child = owner_.GetChild(index);
    return child ? child->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_.Find(path);
    return found ? found->transform() : nullptr;
}
int Transform::GetSiblingIndex() const {
    return owner_.GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_.SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    owner_.SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    owner_.SetAsLastSibling();
}

}  // namespace engine
