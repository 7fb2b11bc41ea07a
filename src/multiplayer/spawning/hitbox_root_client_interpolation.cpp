/*
 * Moves a client's hitboxes to the interpolated network pose just before lag compensation
 * registers them. The handler is tied to the runner's event from network spawn to despawn, and it
 * does nothing on the server or in resimulated ticks.
 */
#include "multiplayer/spawning/hitbox_root_client_interpolation.h"

#include "engine/net/lag_compensation.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/system/log.h"

namespace orvex {

DESCRIBE_TYPE(HitboxRootClientInterpolation) {
    FIELD(networkTransformRef);
    FIELD(hitboxRoot);
}

void HitboxRootClientInterpolation::OnCreate() {
    if (!hitboxRoot) hitboxRoot = GetComponent<net::HitboxRoot>();
    if (!networkTransformRef) networkTransformRef = GetComponentInParent<net::NetworkTransform>(Inactive::Include);
    if (hitboxRoot && networkTransformRef) return;
    LogWarning("HitboxRootClientInterpolation disabled due to missing references.");
    // Kept apart from the enabled state, so that enabling the component later does not bring the
    // handler back to work without its references.
    m_missingReferences = true;
    SetEnabled(false);
}

void HitboxRootClientInterpolation::OnNetworkSpawned() {
    Runner().LagCompensation().OnBeforeHitboxRegistration.Subscribe(
        this, &HitboxRootClientInterpolation::OnBeforeHitboxRegistration);
}

void HitboxRootClientInterpolation::OnNetworkDespawned(bool /*hasState*/) {
    Runner().LagCompensation().OnBeforeHitboxRegistration.Unsubscribe(
        this, &HitboxRootClientInterpolation::OnBeforeHitboxRegistration);
}

void HitboxRootClientInterpolation::OnBeforeHitboxRegistration() {
    if (m_missingReferences || !IsEnabled() || !hitboxRoot || !networkTransformRef) return;
    const net::Runner& runner = Runner();
    if (runner.IsServer() || !runner.IsForward()) return;
    Vec3 fromPosition{};
    Vec3 toPosition{};
    Quat fromRotation{};
    Quat toRotation{};
    float alpha = 0;
    // Without interpolation data the hitboxes keep the pose they have.
    if (!networkTransformRef->TryGetInterpolationData(fromPosition, fromRotation, toPosition, toRotation, alpha)) {
        return;
    }
    // At alpha 0.25, a move from x = 0 to x = 4 puts the root at x = 1. The rotation uses Slerp,
    // so the blend stays a valid rotation.
    hitboxRoot->Owner().SetPose(Lerp(fromPosition, toPosition, alpha), Slerp(fromRotation, toRotation, alpha));
}

}  // namespace orvex
