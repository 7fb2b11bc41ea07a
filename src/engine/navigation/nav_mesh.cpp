/*
 * Answers position, path and walking queries across the surfaces that NavMeshSurface::All() lists.
 * Each query picks the nearest foothold, searches the baked mesh of that surface, and passes the
 * resulting points through OnFloor. A path never leaves the surface it starts on.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>

#include "engine/navigation/baked_nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {
namespace {

// A null `surface` means that nothing was within reach. The spot's polygon belongs to that
// surface's mesh alone.
struct Foothold {
    NavMeshSurface* surface = nullptr;
    BakedNavMesh::Spot spot;
};

Foothold FindFoothold(Vec3 position, float radius) {
    Foothold nearest;
    for (NavMeshSurface* surface : NavMeshSurface::All()) {
        const std::optional<BakedNavMesh::Spot> spot = surface->Baked().Nearest(position, radius);
        if (!spot) continue;
        nearest = {surface, *spot};
        // Later surfaces must be at least as near: after a hit at 0.4, the next is searched only
        // within 0.4.
        radius = Distance(spot->position, position);
    }
    return nearest;
}

}  // namespace

std::optional<Vec3> NavMesh::SamplePosition(Vec3 position, float radius) {
    const auto [surface, spot] = FindFoothold(position, radius);
    return surface ? std::optional(surface->OnFloor(spot.position)) : std::nullopt;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    // Reset first, so that a reused path holds no old corners when this returns false.
    path.status = NavMeshPathStatus::Invalid;
    path.corners.clear();
    const auto [surface, start] = FindFoothold(from, kSnapDistance);
    const Foothold end = FindFoothold(to, kSnapDistance);
    if (!surface || !end.surface) return false;

    const bool sameSurface = end.surface == surface;
    // The end's polygon is meaningless on another surface, so the goal becomes the nearest point
    // on the starting one. The start itself lies within that radius, and `value_or` covers a miss
    // through rounding.
    const BakedNavMesh::Spot goal =
        sameSurface ? end.spot : surface->Baked().Nearest(to, Distance(start.position, to)).value_or(start);
    const bool arrives = surface->Baked().FindPath(start, goal, path.corners);
    // Reaching a substitute goal is still Partial, since `to` lies on another surface.
    path.status = arrives && sameSurface ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    for (Vec3& corner : path.corners) corner = surface->OnFloor(corner);
    return true;
}

std::optional<Vec3> NavMesh::Walk(Vec3 from, Vec3 to) {
    const auto [surface, start] = FindFoothold(from, kSnapDistance);
    return surface ? std::optional(surface->OnFloor(surface->Baked().Walk(start, to))) : std::nullopt;
}

Task<> NavMesh::Prepare() {
    // Each surface is told to start before the first wait. The list is then read anew every frame,
    // so a surface that begins baking meanwhile is waited for too.
    for (NavMeshSurface* surface : NavMeshSurface::All()) surface->StartBaking();
    while (std::ranges::any_of(NavMeshSurface::All(), &NavMeshSurface::IsBaking)) co_await NextFrame();
}

}  // namespace engine
