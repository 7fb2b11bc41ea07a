#pragma once

#include "player/locomotion/locomotion_teleport.h"

namespace orvex {

/// The marker that shows where the player will land, and facing which way.
class TeleportDestination : public Component {
    DECLARE_TYPE(TeleportDestination, Component);

public:
    virtual void UpdateTeleportDestination(bool isValidDestination, std::optional<Vec3> position,
                                           std::optional<Quat> rotation, std::optional<Quat> landingRotation);
    /// The machine is done with it.
    void OnDeactivated();
    void Recycle() { m_locomotionTeleport->RecycleTeleportDestination(*this); }

    bool IsValidDestination = false;
    Ref<Object> m_orientationIndicator;  ///< Optional. The rig lands at its position.
    Quat m_landingRotation;
    Ref<LocomotionTeleport> m_locomotionTeleport;
    /// A listener takes over hiding it, and calls `Recycle` when it is ready.
    Event<TeleportDestination&> Deactivated;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> m_positionIndicator;
};

}  // namespace orvex
