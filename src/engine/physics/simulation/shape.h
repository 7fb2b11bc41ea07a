/*
 * Keeps a Bullet shape inside the object that describes it, together with its transform and its
 * bounds. Describe picks and measures the Bullet shape, and Place then sets the transform and the
 * world box that queries read. A default shape has kind None, no Bullet shape and an identity
 * placement.
 */
#pragma once

#include <variant>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/math/shapes.h"
#include "engine/physics/simulation/bullet_math.h"

namespace engine::sim {

/// A described shape in Bullet's terms, at a place in the world. Resizing a primitive does not allocate.
class Shape {
public:
    Shape() = default;
    Shape(const ShapeDescription& description, const Pose& pose);
    // A copied m_bullet would still point into the storage of the original.
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    void Describe(const ShapeDescription& description);
    void Place(const Pose& pose);

    const ShapeDescription& Description() const { return m_description; }
    ShapeKind Kind() const { return m_description.kind; }
    bool IsConvex() const { return Kind() != ShapeKind::None && Kind() != ShapeKind::Triangles; }
    /// Null for `ShapeKind::None`.
    btCollisionShape* Bullet() const { return m_bullet; }
    // Only for kinds where IsConvex holds: the pointer is null for None, and the cast is wrong for
    // triangles.
    const btConvexShape& Convex() const { return static_cast<const btConvexShape&>(*m_bullet); }

    const btTransform& Placement() const { return m_placement; }
    const Bounds& LocalBounds() const { return m_localBounds; }
    const Bounds& WorldBounds() const { return m_worldBounds; }

private:
    btCollisionShape* Build();
    btCollisionShape* BuildCapsule();
    btCollisionShape* BuildHull();
    Bounds Measure() const;

    ShapeDescription m_description;
    // m_bullet points into this, so whoever changes the alternative must set the pointer again, as
    // Describe does.
    std::variant<std::monostate, btSphereShape, btBoxShape, btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ,
                 btConvexHullShape, btScaledBvhTriangleMeshShape>
        m_storage;
    btCollisionShape* m_bullet = nullptr;
    btTransform m_placement = btTransform::getIdentity();
    Bounds m_localBounds;
    Bounds m_worldBounds;
};

}  // namespace engine::sim
