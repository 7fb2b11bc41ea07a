/*
 * Holds a mesh's triangles in the form Bullet reads, and derives a triangle tree, a convex hull
 * and a reduced hull from them on first request. Each result is stored and handed out by reference
 * or span, so it lives no longer than the mesh. The reduced hull is picked from the full one,
 * which it builds if need be.
 */
#include "engine/physics/simulation/collision_mesh.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/simulation/bullet_math.h"
#include "engine/render/assets/mesh_data.h"

namespace engine::sim {
namespace {

/// The corners of an icosahedron and the middles of its edges.
std::vector<Vec3> EvenDirections() {
    const float golden = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> corners;
    for (const float a : {-1.0f, 1.0f}) {
        for (const float b : {-golden, golden}) {
            corners.push_back(Normalized(Vec3(0, a, b)));
            corners.push_back(Normalized(Vec3(a, b, 0)));
            corners.push_back(Normalized(Vec3(b, 0, a)));
        }
    }
    std::vector<Vec3> directions = corners;
    // The first two corners do share an edge, 1.051 long on the unit sphere. The next distance
    // between corners is 1.701, so the one per cent only absorbs rounding.
    const float edge = Distance(corners[0], corners[1]) * 1.01f;  // Every edge is as long as the shortest.
    for (size_t i = 0; i < corners.size(); ++i) {
        for (size_t j = i + 1; j < corners.size(); ++j) {
            if (Distance(corners[i], corners[j]) <= edge) directions.push_back(Normalized(corners[i] + corners[j]));
        }
    }
    return directions;
}

}  // namespace

// The view keeps pointers into the position and index vectors, so they must be filled before it
// and never resized afterwards.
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
        // The two zeros ask for no shrinking, so the hull encloses the mesh at full size.
        hull.compute(&m_positions.front().x, sizeof(Vec3), static_cast<int>(m_positions.size()), 0, 0);
        for (int i = 0; i < hull.vertices.size(); ++i) m_hullPoints.push_back(FromBullet(hull.vertices[i]));
    }
    return m_hullPoints;
}

std::span<const Vec3> CollisionMesh::SimpleHullPoints() {
    if (m_simpleHullPoints.empty()) {
        static const std::vector<Vec3> directions = EvenDirections();
        const std::span<const Vec3> hull = HullPoints();
        for (const Vec3& direction : directions) {
            const Vec3& furthest =
                *std::ranges::max_element(hull, {}, [&](const Vec3& point) { return Dot(point, direction); });
            // Several directions often share a corner: a cube yields at most 8 points from all 42.
            // Exact comparison is enough, since every candidate is copied from the same hull.
            if (std::ranges::find(m_simpleHullPoints, furthest) == m_simpleHullPoints.end())
                m_simpleHullPoints.push_back(furthest);
        }
    }
    return m_simpleHullPoints;
}

Vec2 CollisionMesh::TextureCoordinate(int triangle, Vec3 point) const {
    if (m_uvs.empty()) return {};
    const int* corners = &m_indices[3 * static_cast<size_t>(triangle)];
    Vec2 sum;
    float total = 0;
    for (int i = 0; i < 3; ++i) {
        // Twice the area of the triangle between the point and the other two corners. At corner 0
        // the weights of corners 1 and 2 are zero, so its own coordinate comes out.
        const float oppositeArea =
            Length(Cross(m_positions[corners[(i + 1) % 3]] - point, m_positions[corners[(i + 2) % 3]] - point));
        sum += m_uvs[corners[i]] * oppositeArea;
        total += oppositeArea;
    }
    // Dividing by the sum keeps the weights adding up to one for a point slightly off the plane.
    // The sum is zero only if the triangle has shrunk to the point.
    return total > 0 ? sum / total : m_uvs[corners[0]];
}

}  // namespace engine::sim
