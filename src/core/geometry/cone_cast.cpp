/*
 * Picks the hit nearest to a cone's axis, not the nearest along it. A sphere cast as wide as the
 * cone's wider end gathers candidates, which are then narrowed by the centre of their bounds.
 */
#include "core/geometry/cone_cast.h"

#include <array>

#include "core/geometry/geometry_3d.h"
#include "engine/physics/collider.h"

namespace orvex {
namespace {

// Shared by all casts, so isValid must not start another cone cast.
PerRun<std::array<RaycastHit, 100>> s_hits;

}  // namespace

std::optional<RaycastHit> ConeCast(const Cone& cone, QueryFilter filter,
                                   const std::function<bool(const RaycastHit&)>& isValid) {
    const float widest = std::max(cone.startRadius, cone.endRadius);
    std::optional<RaycastHit> best;
    float bestOffAxis = kInfinity;
    for (const RaycastHit& hit : Physics::SphereCastAll(cone.axis, widest, *s_hits, cone.maxDistance, filter)) {
        const Vec3 centre = hit.collider->WorldBounds().center;
        const Vec3 onAxis = Geometry3D::ClosestPoint(cone.axis.origin, cone.axis.direction, centre);
        const float offAxis = Distance(centre, onAxis);
        // With radii 1 and 3 over a distance of 10, the limit at 5 is 2.
        const float radius =
            Lerp(cone.startRadius, cone.endRadius, Distance(onAxis, cone.axis.origin) / cone.maxDistance);
        if (offAxis < bestOffAxis && offAxis < radius && (!isValid || isValid(hit))) {
            best = hit;
            bestOffAxis = offAxis;
        }
    }
    return best;
}

}  // namespace orvex
