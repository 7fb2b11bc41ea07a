#include "engine/physics/simulation/collision_mesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/simulation/bullet_math.h"
#include "engine/render/assets/mesh_data.h"

namespace engine::sim {

CollisionMesh::CollisionMesh(const MeshData& data)
    : m_positions(data.positions),
      m_uvs(data.uvs),
      m_indices(data.indices.begin(), data.indices.end()),
      m_view(static_cast<int>(m_indices.size() / 3), m_indices.data(), 3 * sizeof(int),
             static_cast<int>(m_positions.size()), &m_positions.front().x, sizeof(Vec3)) {}

btBvhTriangleMeshShape& CollisionMesh::Triangles() {
    if (!m_triangles) m_triangles = std::make_unique<btBvhTriangleMeshShape>(&m_view, true);
    return *m_triangles;
}

std::span<const Vec3> CollisionMesh::HullPoints() {
    if (m_hullPoints.empty()) {
        btConvexHullComputer hull;
        hull.compute(&m_positions.front().x, sizeof(Vec3), static_cast<int>(m_positions.size()), 0, 0);
        for (int i = 0; i < hull.vertices.size(); ++i) m_hullPoints.push_back(FromBullet(hull.vertices[i]));
    }
    return m_hullPoints;
}

Vec2 CollisionMesh::TextureCoordinate(int triangle, Vec3 point) const {
    if (m_uvs.empty()) return {};
    const int* corners = &m_indices[3 * static_cast<size_t>(triangle)];
    Vec2 sum;
    float total = 0;
    for (int i = 0; i < 3; ++i) {
        const float oppositeArea =
            Length(Cross(m_positions[corners[(i + 1) % 3]] - point, m_positions[corners[(i + 2) % 3]] - point));
        sum += m_uvs[corners[i]] * oppositeArea;
        total += oppositeArea;
    }
    return total > 0 ? sum / total : m_uvs[corners[0]];
}

}  // namespace engine::sim
