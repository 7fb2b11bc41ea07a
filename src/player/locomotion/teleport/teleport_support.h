#pragma once

#include "player/locomotion/locomotion_teleport.h"

namespace orvex {

class Player;

/// The base of the components that serve the `LocomotionTeleport` on their object while they are enabled.
class TeleportSupport : public Component {
    DECLARE_TYPE(TeleportSupport, Component);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void AddEventHandlers() {}
    virtual void RemoveEventHandlers() {}

    Player& Rig() const;

    Ref<orvex::LocomotionTeleport> LocomotionTeleport;
};

}  // namespace orvex
