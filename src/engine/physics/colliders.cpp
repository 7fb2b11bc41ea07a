/*
 * Describes each kind of collider to the simulation at a given world scale. The scale is worked
 * into the dimensions because the pose that goes with a shape holds only position and rotation.
 * Negative scales count by their size for the round shapes and the box, while a mesh passes its
 * scale on with its signs.
 */
#include "engine/physics/colliders.h"

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/mesh.h"

namespace engine {

DESCRIBE_TYPE(SphereCollider) { FIELD(m_radius); }

sim::ShapeDescription SphereCollider::DescribeShape(Vec3 scale) const {
    const Vec3 radii = glm::abs(scale * m_radius);
    // With a radius of 0.5 and a scale of (1, -3, 2), the radii are 0.5, 1.5 and 1, so the sphere
    // has 1.5.
    return {.kind = sim::ShapeKind::Sphere, .radius = std::max({radii.x, radii.y, radii.z})};
}

DESCRIBE_TYPE(BoxCollider) { FIELD(m_size); }

sim::ShapeDescription BoxCollider::DescribeShape(Vec3 scale) const {
    return {.kind = sim::ShapeKind::Box, .halfExtents = glm::abs(scale * m_size) / 2.f};
}

DESCRIBE_TYPE(CapsuleCollider) {
    FIELD(m_radius);
    FIELD(m_height);
    FIELD(m_direction);
}

sim::ShapeDescription CapsuleCollider::DescribeShape(Vec3 scale) const {
    const int axis = static_cast<int>(m_direction);
    const Vec3 radii = glm::abs(scale * m_radius);
    // The radius follows the larger scale of the two axes across the capsule; for Y (1) these are
    // Z (2) and X (0).
    const float radius = std::max(radii[(axis + 1) % 3], radii[(axis + 2) % 3]);
    // The caps are taken off the height: height 2 and radius 0.5 leave 1 - 0.5 = 0.5. At scale (3,
    // 1, 1) the radius is 1.5, and 1 - 1.5 is raised to 0, which makes a sphere.
    const float halfLength = std::max(std::abs(scale[axis] * m_height) / 2 - radius, 0.f);
    return {.kind = sim::ShapeKind::Capsule, .radius = radius, .halfLength = halfLength, .axis = axis};
}

DESCRIBE_TYPE(MeshCollider) {
    FIELD(m_mesh);
    FIELD(m_convex);
    FIELD(m_simpleHull);
}

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
    m_mesh = mesh;
    // Does not go through `Change`, which returns early for an equal value: setting the same mesh
    // again after an edit has to rebuild the shape.
    OnFieldsChanged();
}

sim::ShapeDescription MeshCollider::DescribeShape(Vec3 scale) const {
    // No mesh, no triangles or a scale flattened on some axis gives the default description.
    if (!m_mesh || m_mesh->Data().indices.empty() || scale.x * scale.y * scale.z == 0) return {};
    const Ref<Rigidbody> body = AttachedRigidbody();
    // The choice depends on the body too, so it can change while the collider's own fields stay
    // the same.
    const bool convex = m_convex || IsTrigger() || (body && !body->IsKinematic());
    return {.kind = convex ? sim::ShapeKind::Hull : sim::ShapeKind::Triangles,
            .mesh = PhysicsScene::Get().Prepare(*m_mesh),
            .meshScale = scale,
            .isHullSimple = m_simpleHull};
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& corners) const {
    if (!m_mesh) return;
    const MeshData& data = m_mesh->Data();
    const size_t first = corners.size();
    // Gives the mesh's own triangles even where the simulation uses the hull.
    for (const uint32_t index : data.indices)
        corners.push_back(Owner().TransformPoint(data.positions[index] + Center()));
    // Mirroring flips the winding of each triangle. Reversing the new corners turns a, b, c, d, e,
    // f into f, e, d, c, b, a, which flips it back; starting at `first` spares what was in the
    // list before.
    const bool mirrored = glm::determinant(Mat3(Owner().LocalToWorld())) < 0;
    if (mirrored) std::reverse(corners.begin() + static_cast<ptrdiff_t>(first), corners.end());
}

}  // namespace engine
