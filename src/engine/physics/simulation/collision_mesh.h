#pragma once

#include <memory>
#include <span>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/math/vector.h"

namespace engine {
struct MeshData;
}

namespace engine::sim {

/// A mesh prepared for collisions, shared by all its colliders. Its tree and its hull are made when first needed.
class CollisionMesh {
public:
    /// `data` must hold at least one triangle.
    explicit CollisionMesh(const MeshData& data);

    btBvhTriangleMeshShape& Triangles();
    std::span<const Vec3> HullPoints();
    /// The corners of the hull that lie furthest along 42 directions spread evenly round the sphere: a hull within the
    /// true one, close to it, and far cheaper to test against than a curved mesh's.
    std::span<const Vec3> SimpleHullPoints();
    /// At a point of a triangle, in the mesh's own space. Zero for a mesh that has none.
    Vec2 TextureCoordinate(int triangle, Vec3 point) const;

private:
    std::vector<Vec3> m_positions;
    std::vector<Vec2> m_uvs;
    std::vector<int> m_indices;
    btTriangleIndexVertexArray m_view;
    std::unique_ptr<btBvhTriangleMeshShape> m_triangles;
    std::vector<Vec3> m_hullPoints;
    std::vector<Vec3> m_simpleHullPoints;
};

}  // namespace engine::sim
