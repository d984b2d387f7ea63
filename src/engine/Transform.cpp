// Transform math: Euler rotations (z, then x, then y), world conversions through the parent chain.
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec ToVec(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 ToVector3(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vec Apply(Vec v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[j][i];
        return r;
    }
    // The inverse, or false when the matrix is singular (a zero scale).
    bool Inverse(Mat3& out) const {
        const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2],
                     g = m[2][0], h = m[2][1], i = m[2][2];
        const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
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
};

constexpr double kDegToRad = std::numbers::pi / 180.0;

double Cos(double degrees) {
    // Exact values for the right angles the game uses, so a half turn mirrors without rounding noise.
    const double r = std::fmod(degrees, 360.0);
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
double Sin(double degrees) {
    return Cos(degrees - 90.0);
}

Mat3 RotationFromEuler(Vector3 e) {
    const double cx = Cos(e.x), sx = Sin(e.x), cy = Cos(e.y), sy = Sin(e.y), cz = Cos(e.z), sz = Sin(e.z);
    Mat3 rx, ry, rz;
    rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
    ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
    rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
    return ry * rx * rz;
}

double Normalize360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    if (r >= 360.0 - 1e-9)
        r = 0;
    return r;
}

Vector3 EulerFromRotation(const Mat3& r) {
    const double sx = std::clamp(-r.m[1][2], -1.0, 1.0);
    const double x = std::asin(sx);
    double y, z;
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

struct Affine {
    Mat3 linear;
    Vec offset;
    Vec Apply(Vec p) const {
        Vec v = linear.Apply(p);
        return {v.x + offset.x, v.y + offset.y, v.z + offset.z};
    }
};

Affine LocalAffine(const Transform& t) {
    return {RotationFromEuler(t.localEulerAngles()) * Scale(t.localScale()), ToVec(t.localPosition())};
}

Affine WorldAffine(const Transform& t) {
    Affine local = LocalAffine(t);
    const Transform* p = t.parent();
    if (!p)
        return local;
    Affine parent = WorldAffine(*p);
    return {parent.linear * local.linear, parent.Apply(local.offset)};
}

Mat3 WorldRotation(const Transform& t) {
    Mat3 local = RotationFromEuler(t.localEulerAngles());
    const Transform* p = t.parent();
    return p ? WorldRotation(*p) * local : local;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 position) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::eulerAngles() const {
    return EulerFromRotation(WorldRotation(*this));
}

void Transform::SetEulerAngles(Vector3 degrees) {
    const Transform* p = parent();
    if (!p) {
        localEuler_ = degrees;
        return;
    }
    localEuler_ = EulerFromRotation(WorldRotation(*p).Transposed() * RotationFromEuler(degrees));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return ToVector3(WorldAffine(*this).Apply(ToVec(local)));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Affine a = WorldAffine(*this);
    Mat3 inverse;
    if (!a.linear.Inverse(inverse))
        return {};
    Vec w = ToVec(world);
    return ToVector3(inverse.Apply({w.x - a.offset.x, w.y - a.offset.y, w.z - a.offset.z}));
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return ToVector3(WorldAffine(*this).linear.Apply(ToVec(local)));
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Mat3 inverse;
    if (!WorldAffine(*this).linear.Inverse(inverse))
        return {};
    return ToVector3(inverse.Apply(ToVec(world)));
}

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
