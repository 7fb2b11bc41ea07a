/*
 * Three concrete sliceables, each built round one collider that it hands out and measures itself
 * by. A caller can reject by HitBounds first, then run the triangle or line test at the same
 * dilation, then ask GetImpactPoint where the hit lies. The radius accessors dereference the
 * collider without a check, so it has to be set before they are called.
 */
#pragma once

#include "engine/physics/colliders.h"
#include "gameplay/slicing/sliceable_object_base.h"

namespace orvex {

/// A sliceable in the shape of a box collider.
class SliceableObjectBoxCollider : public SliceableObjectBase {
    DECLARE_TYPE(SliceableObjectBoxCollider, SliceableObjectBase);

public:
    Ref<engine::Collider> Collider() const override { return m_boxCollider; }
    bool IsTriangleIntersecting(const Geometry3D::Triangle& triangle, float colliderDilation) const override;
    bool IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const override;
    // The base class takes the point on the line nearest the object's position. A box gives its
    // own answer, while the capsule and the sphere keep the base one.
    Vec3 GetImpactPoint(const Geometry3D::Line& line) const override;
    float ColliderRadius() const override { return Length(m_boxCollider->WorldBounds().Size()); }

private:
    Ref<BoxCollider> m_boxCollider;
};

/// A sliceable in the shape of a capsule collider.
class SliceableObjectCapsuleCollider : public SliceableObjectBase {
    DECLARE_TYPE(SliceableObjectCapsuleCollider, SliceableObjectBase);

public:
    Ref<engine::Collider> Collider() const override { return m_capsuleCollider; }
    bool IsTriangleIntersecting(const Geometry3D::Triangle& triangle, float colliderDilation) const override;
    bool IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const override;
    float ColliderRadius() const override { return m_capsuleCollider->Radius(); }

private:
    Ref<CapsuleCollider> m_capsuleCollider;
};

/// A sliceable in the shape of a sphere collider, as every fruit is.
class SliceableObjectSphereCollider : public SliceableObjectBase {
    DECLARE_TYPE(SliceableObjectSphereCollider, SliceableObjectBase);

public:
    Ref<engine::Collider> Collider() const override { return m_sphereCollider; }
    bool IsTriangleIntersecting(const Geometry3D::Triangle& triangle, float colliderDilation) const override;
    bool IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const override;
    float ColliderRadius() const override { return m_sphereCollider->Radius(); }
    // Replaces the base sphere, which is drawn round the world bounds. It must still enclose
    // whatever the two tests above accept at the same dilation, or a caller that rejects by it
    // first would lose hits.
    Geometry3D::Sphere HitBounds(float colliderDilation) const override;

private:
    Ref<SphereCollider> m_sphereCollider;
};

}  // namespace orvex
