/*
 * Brings a shared prop back to the pose it had when it spawned. On the state authority,
 * OnNetworkTick adds up the time that the prop lies loose and lost; past the limit, ReturnHome
 * takes it from any hand and PlaceAtHome moves it and stops it. The next two forward ticks place
 * it again.
 */
#include "multiplayer/props/prop_home.h"

#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"

namespace orvex {

DESCRIBE_TYPE(PropHome) {
    FIELD(m_fallDepth);
    FIELD(m_awayDistance);
    FIELD(m_lostSeconds);
}

void PropHome::OnCreate() { m_grabbable = GetComponent<NetworkGrabbable>(); }

void PropHome::OnNetworkSpawned() {
    m_homePosition = Owner().Position();
    m_homeRotation = Owner().Rotation();
    m_lostFor = 0;
}

bool PropHome::IsLost() const {
    const Vec3 position = Owner().Position();
    // Either test is enough. With a place at height 2 and a depth of 3, the prop is lost below -1;
    // the distance is compared squared, which spares a square root.
    return position.y < m_homePosition.y - m_fallDepth ||
           LengthSquared(position - m_homePosition) > m_awayDistance * m_awayDistance;
}

void PropHome::OnNetworkTick() {
    // Only forward ticks count, as a tick that is run again would add its time twice.
    if (!HasStateAuthority() || !Runner().IsForward()) return;
    if (m_settlingTicks > 0) {
        --m_settlingTicks;
        return PlaceAtHome();
    }
    const bool loose = !m_grabbable || m_grabbable->CurrentState() == NetworkGrabbable::State::Resting;
    // One tick in a hand or back in range sets the sum to 0, so the lost time must be unbroken.
    m_lostFor = loose && IsLost() ? m_lostFor + Runner().DeltaTime() : 0;
    if (m_lostFor > m_lostSeconds) ReturnHome();
}

void PropHome::ReturnHome() {
    if (!HasStateAuthority()) return;
    m_lostFor = 0;
    if (m_grabbable && m_grabbable->IsSpawned()) {
        // A hand that can be found does the release itself; otherwise only the prop's own state is
        // left to set.
        if (NetworkHand* hand = Runner().FindBehaviour<NetworkHand>(m_grabbable->Hand)) {
            hand->UnsetGrabbable(*m_grabbable);
        } else {
            m_grabbable->SetCurrentState(NetworkGrabbable::State::Resting);
        }
    }
    // Counts 2, 1, 0 over the next two ticks, which place the prop and skip the lost check.
    m_settlingTicks = 2;
    PlaceAtHome();
}

void PropHome::PlaceAtHome() {
    if (const Ref<engine::net::NetworkTransform> transform = GetComponent<engine::net::NetworkTransform>()) {
        transform->Teleport(m_homePosition, m_homeRotation);
    } else {
        Owner().SetPose(m_homePosition, m_homeRotation);
    }
    // A kinematic body is moved but its speeds are left alone.
    if (const Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>(); body && !body->IsKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace orvex
