/*
 * Builds a Bullet shape from a description and keeps a local and a world bounding box for it. A
 * new description replaces the shape and measures it again but leaves the placement and the world
 * box as they were, so a call of Place has to follow. Placing only turns and shifts the stored
 * local box.
 */
#include "engine/physics/simulation/shape.h"

#include "engine/physics/simulation/collision_mesh.h"

namespace engine::sim {
namespace {

/// Bullet rounds the corners of boxes and hulls by this much. Its own default suits crates, not fruit.
constexpr float kMargin = 0.002f;
constexpr float kSmallestExtent = 1e-4f;

}  // namespace

Shape::Shape(const ShapeDescription& description, const Pose& pose) {
    Describe(description);
    Place(pose);
}

void Shape::Describe(const ShapeDescription& description) {
    // The old shape goes first: a scaled triangle shape refers to triangles of the mesh that the
    // old description holds. For kind None, Build then leaves the storage empty.
    m_storage.emplace<std::monostate>();
    m_description = description;
    m_bullet = Build();
    m_localBounds = Measure();
}

void Shape::Place(const Pose& pose) {
    m_placement = ToBullet(pose);
    const btMatrix3x3& basis = m_placement.getBasis();
    m_worldBounds.center = FromBullet(m_placement * ToBullet(m_localBounds.center));
    if (Kind() == ShapeKind::Sphere) {
        m_worldBounds.extents = m_localBounds.extents;
    } else if (Kind() == ShapeKind::Capsule) {
        const Vec3 axis = FromBullet(basis.getColumn(m_description.axis));
        // The core segment reaches |axis| * halfLength each way and the caps add the radius: half
        // length 1 and radius 0.5, tilted 45 degrees between two axes, give about 1.21 on those
        // two and 0.5 on the third.
        m_worldBounds.extents = glm::abs(axis) * m_description.halfLength + m_description.radius;
    } else {
        m_worldBounds.extents = FromBullet(basis.absolute() * ToBullet(m_localBounds.extents));
    }
}

btCollisionShape* Shape::Build() {
    switch (Kind()) {
        case ShapeKind::None: return nullptr;
        case ShapeKind::Sphere: return &m_storage.emplace<btSphereShape>(m_description.radius);
        case ShapeKind::Box: {
            auto& box = m_storage.emplace<btBoxShape>(ToBullet(glm::max(m_description.halfExtents, kSmallestExtent)));
            // Bullet has already cut the margin of a thin box to a tenth of its least half extent,
            // and the minimum keeps that: 0.01 gives 0.001, while 0.5 is held to 0.002.
            box.setMargin(std::min(box.getMargin(), kMargin));
            return &box;
        }
        case ShapeKind::Capsule: return BuildCapsule();
        case ShapeKind::Hull: return BuildHull();
        case ShapeKind::Triangles:
            return &m_storage.emplace<btScaledBvhTriangleMeshShape>(&m_description.mesh->Triangles(),
                                                                    ToBullet(m_description.meshScale));
    }
    return nullptr;
}

btCollisionShape* Shape::BuildCapsule() {
    const float radius = m_description.radius;
    const float length = 2 * m_description.halfLength;
    if (m_description.axis == 0) return &m_storage.emplace<btCapsuleShapeX>(radius, length);
    if (m_description.axis == 1) return &m_storage.emplace<btCapsuleShape>(radius, length);
    return &m_storage.emplace<btCapsuleShapeZ>(radius, length);
}

btCollisionShape* Shape::BuildHull() {
    auto& hull = m_storage.emplace<btConvexHullShape>();
    CollisionMesh& mesh = *m_description.mesh;
    for (const Vec3& point : m_description.isHullSimple ? mesh.SimpleHullPoints() : mesh.HullPoints()) {
        // False puts off the bounds, which are worked out once below, after the margin that they
        // include is set.
        hull.addPoint(ToBullet(point * m_description.meshScale), false);
    }
    hull.setMargin(kMargin);
    hull.recalcLocalAabb();
    return &hull;
}

Bounds Shape::Measure() const {
    if (!m_bullet) return {};
    btVector3 min;
    btVector3 max;
    m_bullet->getAabb(btTransform::getIdentity(), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

}  // namespace engine::sim
