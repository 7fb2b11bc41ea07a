/*
 * Turns loose triangles into a Detour mesh of a single tile by running Recast's stages: a grid of
 * solid columns, the open ground on it, regions, contours, polygons and finer heights. Each stage
 * leaves its result in a member or local that the next one reads, so their order is fixed and a
 * `Baker` serves for one bake. A failed step throws, while ground without a single polygon gives
 * null.
 */
#include "engine/navigation/nav_mesh_baker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {
namespace {

constexpr float kFinestCellHeight = 0.025f;
// About 16.8 million columns: at the default cell size of 0.125 m, a floor of 512 by 512 m.
constexpr double kMaxCells = 4096.0 * 4096;
constexpr float kSmallestIsland = 0.25f;  // Square metres.
constexpr float kMergedRegion = 6;        // Square metres.
constexpr float kLongestEdge = 8;
// At the default cell size, an outline may stray about 0.14 m from the cells it follows.
constexpr float kEdgeErrorInCells = 1.1f;
constexpr float kHeightSampleSpacing = 1;
constexpr float kHeightError = 0.05f;

void Require(bool succeeded, const char* step) {
    if (!succeeded) throw std::runtime_error(fmt::format("The navigation mesh could not be baked: {} failed", step));
}

/// The stages of Recast, each of which works on the result of the one before.
class Baker {
public:
    Baker(std::span<const Vec3> corners, const NavMeshSettings& settings) : m_corners(corners), m_settings(settings) {}

    std::unique_ptr<dtNavMesh> Bake() {
        LayOutGrid();
        FindOpenGround();
        TracePolygons();
        return m_polygons->npolys > 0 ? Assemble() : nullptr;
    }

private:
    // Recast's objects must go back through its own free functions, which the pointer carries
    // along.
    template <class T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    // Rounds up, so that a length never shrinks: a radius of 0.3 m at 0.125 m a cell is 2.4 cells
    // and becomes 3.
    int Cells(float metres) const { return CeilToInt(metres / m_settings.cellSize); }
    // At the default cell size a cell is 0.015625 square metres, so the smallest island is 16
    // cells and a merged region 384.
    int AreaInCells(float squareMetres) const { return CeilToInt(squareMetres / Square(m_settings.cellSize)); }

    void LayOutGrid() {
        rcCalcBounds(&m_corners.front().x, static_cast<int>(m_corners.size()), &m_min.x, &m_max.x);
        // Leaves room for an agent to stand on the highest corner. It also gives a level floor a
        // grid that is not flat.
        m_max.y += m_settings.agentHeight;
        const Vec3 size = m_max - m_min;
        // Put as a negated "at most" so that a NaN, from a corner or the cell size, is refused
        // too.
        if (!(size.x * size.z / Square(m_settings.cellSize) <= kMaxCells)) {
            throw std::runtime_error(fmt::format("A floor of {:.0f} by {:.0f} m needs a larger cell size than {} m",
                                                 size.x, size.z, m_settings.cellSize));
        }
        // A span stores its heights in few bits. Up to about 205 m the finest step fits; a taller
        // scene gets coarser steps instead of being cut off.
        m_cellHeight = std::max(kFinestCellHeight, size.y / RC_SPAN_MAX_HEIGHT);
    }

    void FindOpenGround() {
        const Vec3 size = m_max - m_min;
        // Headroom rounds up and climb rounds down, so both err towards less ground. With steps of
        // 0.03 m, a height of 1.6 m needs 54 and a climb of 0.4 m allows 13.
        const int headroom = CeilToInt(m_settings.agentHeight / m_cellHeight);
        const int climb = FloorToInt(m_settings.stepHeight / m_cellHeight);
        const Owned<rcHeightfield> solid{rcAllocHeightfield(), rcFreeHeightField};
        Require(rcCreateHeightfield(&m_context, *solid, Cells(size.x), Cells(size.z), &m_min.x, &m_max.x,
                                    m_settings.cellSize, m_cellHeight),
                "making the grid");
        Rasterise(*solid, climb);
        // This filter adds ground, such as kerbs low enough to step on; the next two take away
        // ledges and places too low to stand in. It has to come first, or it could bring back what
        // they removed.
        rcFilterLowHangingWalkableObstacles(&m_context, climb, *solid);
        rcFilterLedgeSpans(&m_context, headroom, climb, *solid);
        rcFilterWalkableLowHeightSpans(&m_context, headroom, *solid);
        Require(rcBuildCompactHeightfield(&m_context, headroom, climb, *solid, *m_open), "finding the open ground");
        // Shrinks the ground by the agent's radius, after which a path can treat the agent as a
        // point and still keep its body off the walls.
        Require(rcErodeWalkableArea(&m_context, Cells(m_settings.agentRadius), *m_open), "keeping off the walls");
    }

    void Rasterise(rcHeightfield& solid, int climb) {
        const int cornerCount = static_cast<int>(m_corners.size());
        std::vector<int> indices(m_corners.size());
        // Corners are not shared between triangles, so the indices simply count up: 0, 1, 2 for
        // the first, 3, 4, 5 for the second.
        std::iota(indices.begin(), indices.end(), 0);
        // Triangles too steep to walk keep this null area. They are still put in the grid below,
        // where they stand as obstacles.
        std::vector<unsigned char> areas(m_corners.size() / 3, RC_NULL_AREA);
        rcMarkWalkableTriangles(&m_context, m_settings.maxSlope, &m_corners.front().x, cornerCount, indices.data(),
                                cornerCount / 3, areas.data());
        Require(rcRasterizeTriangles(&m_context, &m_corners.front().x, areas.data(), cornerCount / 3, solid, climb),
                "surveying the triangles");
    }

    void TracePolygons() {
        const Owned<rcContourSet> contours{rcAllocContourSet(), rcFreeContourSet};
        // The regions grow from the distance field, so it must be built first. The 0 is the
        // border, which a lone tile with no neighbours does not need.
        Require(rcBuildDistanceField(&m_context, *m_open) &&
                    rcBuildRegions(&m_context, *m_open, 0, AreaInCells(kSmallestIsland), AreaInCells(kMergedRegion)),
                "dividing the ground");
        Require(rcBuildContours(&m_context, *m_open, kEdgeErrorInCells, Cells(kLongestEdge), *contours) &&
                    rcBuildPolyMesh(&m_context, *contours, DT_VERTS_PER_POLYGON, *m_polygons),
                "tracing the polygons");
        // The polygons follow the ground only roughly in height. This adds samples a metre apart,
        // aiming to stay within 5 cm of it.
        Require(rcBuildPolyMeshDetail(&m_context, *m_polygons, *m_open, kHeightSampleSpacing, kHeightError, *m_heights),
                "sampling the heights");
    }

    std::unique_ptr<dtNavMesh> Assemble() {
        std::fill_n(m_polygons->flags, m_polygons->npolys, 1);  // A polygon without a flag passes no filter.
        dtNavMeshCreateParams parts{.verts = m_polygons->verts,
                                    .vertCount = m_polygons->nverts,
                                    .polys = m_polygons->polys,
                                    .polyFlags = m_polygons->flags,
                                    .polyAreas = m_polygons->areas,
                                    .polyCount = m_polygons->npolys,
                                    .nvp = m_polygons->nvp,
                                    .detailMeshes = m_heights->meshes,
                                    .detailVerts = m_heights->verts,
                                    .detailVertsCount = m_heights->nverts,
                                    .detailTris = m_heights->tris,
                                    .detailTriCount = m_heights->ntris,
                                    .walkableHeight = m_settings.agentHeight,
                                    .walkableRadius = m_settings.agentRadius,
                                    .walkableClimb = m_settings.stepHeight,
                                    .cs = m_settings.cellSize,
                                    .ch = m_cellHeight,
                                    .buildBvTree = true};
        rcVcopy(parts.bmin, m_polygons->bmin);
        rcVcopy(parts.bmax, m_polygons->bmax);
        unsigned char* data = nullptr;
        int size = 0;
        auto mesh = std::make_unique<dtNavMesh>();
        // Once `init` succeeds, the mesh owns the data and frees it with itself. Until then it
        // belongs to this method, which must free it before `Require` throws; `dtFree` ignores
        // null, as after a failed creation.
        const bool assembled =
            dtCreateNavMeshData(&parts, &data, &size) && dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA));
        if (!assembled) dtFree(data);
        Require(assembled, "joining the polygons");
        return mesh;
    }

    std::span<const Vec3> m_corners;
    NavMeshSettings m_settings;
    Vec3 m_min;
    Vec3 m_max;
    float m_cellHeight = kFinestCellHeight;
    rcContext m_context{false};
    Owned<rcCompactHeightfield> m_open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> m_polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> m_heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

}  // namespace

// The early way out matters: `Baker` takes the address of the first corner, so it needs at least
// one.
std::unique_ptr<dtNavMesh> BakeNavMesh(std::span<const Vec3> corners, const NavMeshSettings& settings) {
    return corners.empty() ? nullptr : Baker(corners, settings).Bake();
}

}  // namespace engine
