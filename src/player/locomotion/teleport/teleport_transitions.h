#pragma once

#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Takes the rig to the marker. The machine waits for as long as it keeps `m_isTransitioning` set.
class TeleportTransition : public TeleportSupport {
    DECLARE_TYPE(TeleportTransition, TeleportSupport);

public:
    /// Whether swinging the stick chooses the way to face on landing.
    virtual bool AllowsThumbstickRotation() const { return true; }

protected:
    void AddEventHandlers() override;
    void RemoveEventHandlers() override;
    virtual void LocomotionTeleportOnEnterStateTeleporting() = 0;
};

/// Jumps while the view is black.
class TeleportTransitionBlink : public TeleportTransition {
    DECLARE_TYPE(TeleportTransitionBlink, TeleportTransition);

private:
    void LocomotionTeleportOnEnterStateTeleporting() override;
    Routine BlinkRoutine(Ref<orvex::LocomotionTeleport> machine);

    float m_transitionDuration = 0.5F;  ///< Seconds, to black and back.
};

/// Slides there without turning.
class TeleportTransitionDash : public TeleportTransition {
    DECLARE_TYPE(TeleportTransitionDash, TeleportTransition);

public:
    bool AllowsThumbstickRotation() const override { return false; }

private:
    void LocomotionTeleportOnEnterStateTeleporting() override { StartRoutine(DashRoutine(LocomotionTeleport)); }
    Routine DashRoutine(Ref<orvex::LocomotionTeleport> machine);

    float m_dashSpeed = 10;
};

}  // namespace orvex
