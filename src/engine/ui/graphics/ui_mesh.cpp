/*
 * Builds and clips convex polygons and stores them in a mesh, one after another in a shared vertex
 * buffer, with a box around them all.
 */
#include "engine/ui/graphics/ui_mesh.h"

#include <algorithm>

namespace engine {
namespace {

UiVertex Between(const UiVertex& from, const UiVertex& to, float t) {
    return {Lerp(from.position, to.position, t), Lerp(from.color, to.color, t), Lerp(from.uv, to.uv, t)};
}

}  // namespace

UiPolygon::UiPolygon(std::span<const UiVertex> vertices) {
    for (const UiVertex& vertex : vertices) Add(vertex);
}

UiPolygon::UiPolygon(const Rect& area, const Rect& uv, Color color) {
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        Add({Vec3(area.Min() + area.Size() * corner, 0), color, uv.Min() + uv.Size() * corner});
    }
}

void UiPolygon::Add(const UiVertex& vertex) {
    // Vertices beyond the array's capacity are dropped. A clip adds at most one to a convex
    // polygon.
    if (m_count < m_vertices.size()) m_vertices[m_count++] = vertex;
}

void UiPolygon::Clip(const Plane& plane) {
    const auto isKept = [&](const UiVertex& vertex) { return plane.SignedDistance(vertex.position) >= 0; };
    // This also catches a polygon without vertices.
    if (std::ranges::all_of(Vertices(), isKept)) return;

    const UiPolygon whole = *this;
    m_count = 0;
    for (size_t i = 0; i < whole.m_count; ++i) {
        const UiVertex& from = whole.m_vertices[i];
        const UiVertex& to = whole.m_vertices[(i + 1) % whole.m_count];
        const float fromDistance = plane.SignedDistance(from.position);
        const float toDistance = plane.SignedDistance(to.position);
        if (fromDistance >= 0) Add(from);
        // Distances of 3 and -1 put the new vertex at 3 / 4 of the way. The normal's length
        // cancels out. A vertex right on the plane gives a product of 0, so it is not added twice.
        if (fromDistance * toDistance < 0) Add(Between(from, to, fromDistance / (fromDistance - toDistance)));
    }
}

void UiMesh::Clear() {
    m_vertices.clear();
    m_faces.clear();
    m_min = m_max = {};
}

void UiMesh::Add(const UiPolygon& polygon, const UiFill& fill) {
    if (polygon.IsEmpty()) return;
    const auto vertices = polygon.Vertices();
    // The first polygon starts the box; otherwise it would always include the origin.
    if (m_faces.empty()) m_min = m_max = vertices.front().position;
    for (const UiVertex& vertex : vertices) {
        m_min = glm::min(m_min, vertex.position);
        m_max = glm::max(m_max, vertex.position);
    }
    // Must come before the insertion, while the size is still the index of the face's first
    // vertex.
    m_faces.push_back({m_vertices.size(), vertices.size(), fill});
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
}

}  // namespace engine
