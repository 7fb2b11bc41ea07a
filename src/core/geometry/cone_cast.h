#pragma once

#include <functional>
#include <optional>

#include "core/prelude.h"
#include "engine/physics/physics.h"

namespace orvex {

/// Widens, or narrows, evenly along `axis`.
struct Cone {
    Ray axis;
    float startRadius = 0;
    float endRadius = 0;
    float maxDistance = 0;
};

/// Of the colliders whose bounds have their centre in the cone, the valid one nearest to its axis. Only the first 100
/// along it are looked at. `isValid` must not cast a cone itself.
std::optional<RaycastHit> ConeCast(const Cone& cone, QueryFilter filter = {},
                                   const std::function<bool(const RaycastHit&)>& isValid = {});

/// Sorts hits nearest first.
struct RaycastHitDistanceComparer {
    bool operator()(const RaycastHit& left, const RaycastHit& right) const { return left.distance < right.distance; }
};

}  // namespace orvex
