/*
 * Decides which lent instances a dry pool should leave alone, and which of the rest to take back,
 * from the local player's point of view. The two filters answer for one candidate at a time, and
 * the strategy then compares the candidates pairwise and keeps the best so far.
 */
#include "core/pools/player_recycling_policies.h"

#include "core/types/grabbable_interface.h"
#include "core/types/local_rig.h"
#include "engine/math/shapes.h"
#include "engine/physics/rigidbody.h"

namespace orvex {
namespace {

// Whether `a` is the better one to take. Sleep decides only if both have bodies and just one
// sleeps; otherwise the sign of the dot product tells behind from ahead, and exactly 0 counts as
// ahead. So `a` 2 m behind beats `b` 10 m ahead, but with both behind, squared distances 4 and 100
// favour `b`. A full tie gives false.
bool IsMissedLess(const PooledObject& a, const PooledObject& b, const Ray& view) {
    const Ref<Rigidbody> bodyA = a.GetComponent<Rigidbody>();
    const Ref<Rigidbody> bodyB = b.GetComponent<Rigidbody>();
    if (bodyA && bodyB && bodyA->IsSleeping() != bodyB->IsSleeping()) return bodyA->IsSleeping();

    const Vec3 toA = a.Owner().Position() - view.origin;
    const Vec3 toB = b.Owner().Position() - view.origin;
    const bool isABehind = Dot(toA, view.direction) < 0;
    const bool isBBehind = Dot(toB, view.direction) < 0;
    return isABehind != isBBehind ? isABehind : LengthSquared(toA) > LengthSquared(toB);
}

}  // namespace

DESCRIBE_TYPE(PooledObjectRecyclingFilterObjectGrabbed) {}

bool PooledObjectRecyclingFilterObjectGrabbed::Protects(const PooledObject& candidate) const {
    const Ref<IGrabbable> grabbable = candidate.GetComponent<IGrabbable>();
    return grabbable && grabbable->CurrentState() == GrabbableState::Grabbed;
}

DESCRIBE_TYPE(PooledObjectRecyclingFilterParentedToPlayer) {}

bool PooledObjectRecyclingFilterParentedToPlayer::Protects(const PooledObject& candidate) const {
    // Without a local rig nothing is protected.
    return ILocalRig::Instance && candidate.Owner().IsWithin(ILocalRig::Instance->RigRoot());
}

DESCRIBE_TYPE(PooledObjectRecyclingStrategyInactiveFurthestBehindPlayer) {}

Ref<PooledObject> PooledObjectRecyclingStrategyInactiveFurthestBehindPlayer::Pick(
    std::span<const Ref<PooledObject>> candidates) const {
    const ILocalRig* rig = ILocalRig::Instance.Get();
    // With no rig, the candidates are judged as if seen from the origin, looking along `kForward`.
    const Ray view = rig ? Ray{rig->RigRoot().Position(), rig->Facing()} : Ray{kZero, kForward};

    // A scan, not a sort: among candidates with and without bodies the comparison is no strict order.
    Ref<PooledObject> best = candidates.front();
    for (const Ref<PooledObject>& candidate : candidates.subspan(1)) {
        // `PickObjectToRecycle` has ruled out an empty span, which `front()` could not take. On a
        // tie the earlier candidate stays.
        if (IsMissedLess(*candidate, *best, view)) best = candidate;
    }
    return best;
}

}  // namespace orvex
