/*
 * Searches a walkable mesh with Detour. The constructor bakes the mesh and creates a query only if
 * there is one. Nearest copes with having no query; FindPath and Walk do not, and need a Spot that
 * Nearest gave for this same mesh, since polygon references mean nothing in another. The query
 * writes to its own scratch nodes even in const methods, so one object must not be searched from
 * two threads at once.
 */
#include "engine/navigation/baked_nav_mesh.h"

#include <array>
#include <stdexcept>

#include <DetourNavMeshQuery.h>

#include "engine/navigation/nav_mesh_baker.h"

namespace engine {
namespace {

constexpr int kMaxSearchNodes = 4096;
// A longer route is cut off here, and FindPath then reports that it does not arrive.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 128;
constexpr int kMaxWalkPolygons = 32;

// Detour's default filter still rejects a polygon whose flags are all zero, so a polygon needs
// some flag set to be found or crossed.
const dtQueryFilter kEveryPolygon;

/// The nearest point in space. Detour's own search prefers a polygon right below to a nearer one at the side.
struct NearestSearch : dtPolyQuery {
    NearestSearch(const dtNavMeshQuery& query, Vec3 position, float radius)
        : query(query), position(position), reach(radius) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        for (const dtPolyRef polygon : std::span(polygons, count)) {
            Vec3 closest;
            query.closestPointOnPoly(polygon, &position.x, &closest.x, nullptr);
            // `reach` shrinks with each hit. With a radius of 2 and polygons at 1.5, 1.8 and 1.2,
            // the first is kept, the second skipped and the third wins.
            if (Distance(closest, position) > reach) continue;
            reach = Distance(closest, position);
            nearest = {closest, polygon};
        }
    }

    const dtNavMeshQuery& query;
    Vec3 position;
    float reach;
    std::optional<BakedNavMesh::Spot> nearest;
};

}  // namespace

BakedNavMesh::BakedNavMesh() = default;
// Defined here because the header only declares the Detour types, and deleting them needs their
// full definitions. The query goes before the mesh it points into, by the order of the members.
BakedNavMesh::~BakedNavMesh() = default;

BakedNavMesh::BakedNavMesh(std::span<const Vec3> corners, const NavMeshSettings& settings)
    : m_mesh(BakeNavMesh(corners, settings)) {
    if (!m_mesh) return;
    m_query = std::make_unique<dtNavMeshQuery>();
    if (dtStatusFailed(m_query->init(m_mesh.get(), kMaxSearchNodes))) throw std::bad_alloc();
}

std::optional<BakedNavMesh::Spot> BakedNavMesh::Nearest(Vec3 position, float radius) const {
    if (!m_query) return {};
    NearestSearch search(*m_query, position, radius);
    // This box encloses the search sphere. Polygons in its corners are turned away by `reach`.
    const Vec3 halfExtents(radius);
    m_query->queryPolygons(&position.x, &halfExtents.x, &kEveryPolygon, &search);
    return search.nearest;
}

bool BakedNavMesh::FindPath(const Spot& from, const Spot& to, std::vector<Vec3>& corners) const {
    std::array<dtPolyRef, kMaxPathPolygons> polygons;
    int polygonCount = 0;
    m_query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &kEveryPolygon, polygons.data(),
                      &polygonCount, kMaxPathPolygons);
    if (polygonCount == 0) return false;

    // When the goal cannot be reached, Detour still returns the way to the polygon nearest to it,
    // so the last polygon may not be the goal's.
    const dtPolyRef last = polygons[polygonCount - 1];
    Vec3 end;
    // Pulls the end onto the polygon the route really stops in, because the corners must stay
    // inside the route.
    m_query->closestPointOnPoly(last, &to.position.x, &end.x, nullptr);
    corners.resize(kMaxCorners);
    int cornerCount = 0;
    const dtStatus status = m_query->findStraightPath(&from.position.x, &end.x, polygons.data(), polygonCount,
                                                      &corners.front().x, nullptr, nullptr, &cornerCount, kMaxCorners);
    corners.resize(cornerCount);
    // Arriving takes both: the route ends in the goal's polygon, and the corner list was not cut
    // off for lack of room.
    return last == to.polygon && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
}

Vec3 BakedNavMesh::Walk(const Spot& from, Vec3 to) const {
    std::array<dtPolyRef, kMaxWalkPolygons> visited;
    int count = 0;
    Vec3 reached;
    m_query->moveAlongSurface(from.polygon, &from.position.x, &to.x, &kEveryPolygon, &reached.x, visited.data(), &count,
                              kMaxWalkPolygons);
    if (count == 0) return from.position;
    Vec3 onSurface;
    // Detour slides the move along walls but leaves the height of its result unadjusted, so the
    // point is put back on the last polygon visited.
    m_query->closestPointOnPoly(visited[count - 1], &reached.x, &onSurface.x, nullptr);
    return onSurface;
}

}  // namespace engine
