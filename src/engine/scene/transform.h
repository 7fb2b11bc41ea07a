#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

/// The pose of an `Object`. Unqualified names are in world space; local ones are relative to the parent.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return m_localPosition; }
    Quat LocalRotation() const { return m_localRotation; }
    Vec3 LocalScale() const { return m_localScale; }
    Vec3 LocalEuler() const { return ToEuler(m_localRotation); }

    void SetLocalPosition(Vec3 position) {
        m_localPosition = position;
        Moved();
    }
    void SetLocalRotation(Quat rotation) {
        m_localRotation = glm::normalize(rotation);
        Moved();
    }
    void SetLocalScale(Vec3 scale) {
        m_localScale = scale;
        Moved();
    }
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation) {
        m_localPosition = position;
        SetLocalRotation(rotation);
    }

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const {
        Refresh();
        return m_rotation;
    }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// Along the object's own axes, negative where mirrored. Only approximate under a skewing parent.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    /// An axis that an ancestor scales to nothing keeps its local scale.
    void SetWorldScale(Vec3 scale);
    void SetForward(Vec3 direction) { SetRotation(LookRotation(direction, Vec3(0, 1, 0))); }
    void SetUp(Vec3 direction) { SetRotation(FromToRotation(Vec3(0, 1, 0), direction)); }

    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns about the object's own axes. Always inlined: maths values pass through memory between calls, and reading
    /// a turn in wide loads just after the caller wrote it a float at a time stalls the processor.
    [[gnu::always_inline]] void Rotate(Quat turn) { SetLocalRotation(m_localRotation * turn); }
    /// Orbits a world point about a world axis, turning as it goes.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Does nothing for its own position.
    void LookAt(Vec3 point, Vec3 up = Vec3(0, 1, 0));

    const Mat4& LocalToWorld() const {
        Refresh();
        return m_localToWorld;
    }
    Mat4 WorldToLocal() const;

    /// Points take the whole transform, vectors all but the position, and directions only the rotation.
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 TransformVector(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 0)); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    /// An axis scaled to nothing maps to 0.
    Vec3 InverseTransformPoint(Vec3 world) const { return InverseTransformVector(world - Position()); }
    Vec3 InverseTransformVector(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }
    /// The local rotation that gives a child this world rotation.
    Quat InverseTransformRotation(Quat world) const;

    /// Differs from an earlier answer whenever the world pose may have changed since.
    std::uint32_t PoseVersion() const {
        Refresh();
        return m_poseVersion;
    }

protected:
    Transform() = default;
    ~Transform() = default;

private:
    friend class TreeCopier;
    friend class World;

    void Moved() {
        if (!m_isStale) MarkStale();
    }
    void Refresh() const {
        if (m_isStale) Recompute();
    }
    void CopyLocalPose(const Transform& source);
    void MarkStale();
    void Recompute() const;
    const Transform* ParentTransform() const;
    /// The world scale that a local scale of 1 would give.
    Vec3 InheritedScale() const;
    /// A mirroring parent reverses the sense of its children's turns.
    Quat Mirrored(Quat childRotation) const;

    Vec3 m_localPosition{0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1};
    mutable bool m_isStale = true;  ///< When set, it is set on all descendants too.
    mutable std::uint32_t m_poseVersion = 0;
    mutable Quat m_rotation{1, 0, 0, 0};
    mutable Vec3 m_mirror{1};  ///< The signs of the accumulated scale.
    mutable Mat4 m_localToWorld{1};
};

}  // namespace engine
