#pragma once

#include "player/locomotion/locomotion_teleport.h"

namespace orvex {

/// The base of the components that serve the `LocomotionTeleport` on their object while they are enabled.
class TeleportSupport : public Component {
    DECLARE_TYPE(TeleportSupport, Component);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void AddEventHandlers() {}
    /// The base removes whatever this component has subscribed to the machine.
    virtual void RemoveEventHandlers();

    Ref<orvex::LocomotionTeleport> LocomotionTeleport;
};

}  // namespace orvex
