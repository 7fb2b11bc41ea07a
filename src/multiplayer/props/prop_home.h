#pragma once

#include "core/prelude.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/network_behaviour.h"

namespace orvex {

class NetworkGrabbable;

/// A shared prop that belongs to its place, as the hall's vase and balls: the host never lets a session lose it. Where
/// it was spawned is its place; once it has lain loose for `m_lostSeconds` fallen more than `m_fallDepth` below its
/// place or further than `m_awayDistance` from it (thrown off the island, say), it goes back there, and where a hand
/// that held it would take it out of the session, it goes back instead. Beside a `NetworkGrabbable`.
class PropHome : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(PropHome, NetworkBehaviour);

public:
    /// On the host: out of any hand that holds it, back at its place, still.
    void ReturnHome();
    Vec3 HomePosition() const { return m_homePosition; }

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkTick() override;
    bool IsLost() const;
    /// Puts it at its place, with no speed.
    void PlaceAtHome();

    float m_fallDepth = 3;      ///< Metres below its place.
    float m_awayDistance = 40;  ///< Metres from its place.
    float m_lostSeconds = 1;    ///< Seconds lost before it goes back.

    Ref<NetworkGrabbable> m_grabbable;
    Vec3 m_homePosition{};
    Quat m_homeRotation{1, 0, 0, 0};
    float m_lostFor = 0;  ///< Seconds, on the host.
    /// Ticks that it is still held at its place: a hand that let go of it throws it in the next tick.
    int m_settlingTicks = 0;
};

}  // namespace orvex
