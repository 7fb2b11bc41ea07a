#pragma once

#include "world/areas/location_trigger_event.h"

namespace orvex {

/// A volume that is open only while the player is inside and the internet can be reached.
class LocationTriggerEventOnline : public LocationTriggerEvent {
    DECLARE_TYPE(LocationTriggerEventOnline, LocationTriggerEvent);

public:
    void OnEnter(Collider* other) override;
    void OnExit(Collider* other) override;

private:
    void OnDisable() override;
    void OnPingResult(bool online);
    void StopChecking();

    Ref<Object> m_offlineMessage;
    float m_pingCheckFrequency = 5;  ///< Seconds.
};

}  // namespace orvex
