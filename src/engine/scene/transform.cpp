/*
 * Turns local poses into world poses on demand, and back. A setter stores local values and marks
 * the subtree stale; the next read runs `Recompute`, which refreshes the parent first and so works
 * down from the highest stale ancestor. World-space setters go through the parent's inverse to
 * reach a local value.
 */
#include "engine/scene/transform.h"

#include "engine/scene/component.h"

namespace engine {
namespace {

Vec3 Signs(Vec3 v) { return {v.x < 0 ? -1 : 1, v.y < 0 ? -1 : 1, v.z < 0 ? -1 : 1}; }

/// `a / b` for each axis, or `fallback`'s where `b` is nothing.
Vec3 Divide(Vec3 a, Vec3 b, Vec3 fallback) {
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(b[axis]) > 1e-12f) fallback[axis] = a[axis] / b[axis];
    return fallback;
}

}  // namespace

const Transform* Transform::ParentTransform() const { return static_cast<const Object*>(this)->m_parent; }

void Transform::CopyLocalPose(const Transform& source) {
    m_localPosition = source.m_localPosition;
    m_localRotation = source.m_localRotation;
    m_localScale = source.m_localScale;
    Moved();
}

// `Moved` calls this only for a fresh pose, so several moves without a read between them give one
// `OnPoseChanged`. The flag is set before the hooks, so a hook that reads the world pose gets the
// new one.
void Transform::MarkStale() {
    m_isStale = true;
    const auto& object = static_cast<const Object&>(*this);
    if (object.m_hooks & Hook::PoseChanged) {
        for (Component* component : object.m_components)
            if (component->IsCreated()) Guarded(component, "OnPoseChanged", [&] { component->OnPoseChanged(); });
    }
    for (Transform* child : object.m_children) child->Moved();
}

void Transform::Recompute() const {
    const glm::mat3 axes = glm::mat3_cast(m_localRotation);
    if (const Transform* parent = ParentTransform()) {
        // This call refreshes the parent, without which its `m_rotation` and `m_mirror` below
        // could be out of date.
        const Mat4& outer = parent->LocalToWorld();
        const auto carry = [&](Vec3 v) { return outer[0] * v.x + outer[1] * v.y + outer[2] * v.z; };
        for (int axis = 0; axis < 3; ++axis) m_localToWorld[axis] = carry(axes[axis] * m_localScale[axis]);
        m_localToWorld[3] = carry(m_localPosition) + outer[3];
        m_rotation = parent->m_rotation * parent->Mirrored(m_localRotation);
        m_mirror = parent->m_mirror * Signs(m_localScale);
    } else {
        for (int axis = 0; axis < 3; ++axis) m_localToWorld[axis] = Vec4(axes[axis] * m_localScale[axis], 0);
        m_localToWorld[3] = Vec4(m_localPosition, 1);
        m_rotation = m_localRotation;
        m_mirror = Signs(m_localScale);
    }
    m_isStale = false;
    ++m_poseVersion;
}

// Each component changes sign with the mirrors of the other two axes: a mirror of (-1, 1, 1) keeps
// turns about x and reverses those about y and z.
Quat Transform::Mirrored(Quat childRotation) const {
    const Vec3 m = m_mirror;
    return {childRotation.w, childRotation.x * m.y * m.z, childRotation.y * m.x * m.z, childRotation.z * m.x * m.y};
}

Vec3 Transform::InheritedScale() const {
    const Transform* parent = ParentTransform();
    if (!parent) return Vec3(1);
    // The column lengths are the stretch along the object's own axes: a parent scaled (2, 1, 1)
    // and a local turn of 90 degrees about z give (1, 2, 1).
    const glm::mat3 inherited = glm::mat3(parent->LocalToWorld()) * glm::mat3_cast(m_localRotation);
    return parent->m_mirror * Vec3(Length(inherited[0]), Length(inherited[1]), Length(inherited[2]));
}

Vec3 Transform::WorldScale() const { return InheritedScale() * m_localScale; }

void Transform::SetWorldScale(Vec3 scale) { SetLocalScale(Divide(scale, InheritedScale(), m_localScale)); }

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? parent->InverseTransformRotation(rotation) : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    if (direction != Vec3(0)) SetRotation(LookRotation(direction, up));
}

// Undoes the ancestors from the root down, then this turn, then this scale. No matrix is inverted,
// so a zero scale gives 0 on its axis.
Vec3 Transform::InverseTransformVector(Vec3 world) const {
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->InverseTransformVector(world) : world;
    return Divide(glm::conjugate(m_localRotation) * inParent, m_localScale, Vec3(0));
}

// `Mirrored` undoes itself, since its factors are 1 or -1, so this reverses the product in
// `Recompute`.
Quat Transform::InverseTransformRotation(Quat world) const { return Mirrored(glm::conjugate(Rotation()) * world); }

Mat4 Transform::WorldToLocal() const {
    return {Vec4(InverseTransformVector({1, 0, 0}), 0), Vec4(InverseTransformVector({0, 1, 0}), 0),
            Vec4(InverseTransformVector({0, 0, 1}), 0), Vec4(InverseTransformPoint(Vec3(0)), 1)};
}

}  // namespace engine
