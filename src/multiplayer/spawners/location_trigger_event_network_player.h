#pragma once

#include "world/areas/location_trigger_event.h"

namespace orvex {

/// A trigger volume that also tells which player came in or went out, by the player's number in the session, for
/// every valid collider of that player. It keeps no record of what is inside: switching it off tells of no exit.
class LocationTriggerEventNetworkPlayer : public LocationTriggerEvent {
    DECLARE_TYPE(LocationTriggerEventNetworkPlayer, LocationTriggerEvent);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override {}

private:
    /// The input authority of the `NetworkPlayer` on the collider or above it; none when there is none.
    static int PlayerOf(const Collider& other);

    EventList<int> m_playerEntered;
    EventList<int> m_playerExited;
};

}  // namespace orvex
