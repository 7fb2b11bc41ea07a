#pragma once

#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Turns the ray along which the player points into the path that the aim follows.
class TeleportAimHandler : public TeleportSupport {
    DECLARE_TYPE(TeleportAimHandler, TeleportSupport);

public:
    /// Appends the path.
    virtual void GetPoints(std::vector<Vec3>& points) const = 0;

protected:
    void AddEventHandlers() override { LocomotionTeleport->AimHandler = this; }
    void RemoveEventHandlers() override;
};

/// The path of something thrown.
class TeleportAimHandlerParabolic : public TeleportAimHandler {
    DECLARE_TYPE(TeleportAimHandlerParabolic, TeleportAimHandler);

public:
    void GetPoints(std::vector<Vec3>& points) const override;
    void Check(Faults& faults) const override;

private:
    Vec3 LimitPitch(Vec3 direction) const;

    float m_range = 10;
    float m_minimumElevation = -100;  ///< Metres with respect to the start.
    float m_gravity = -9.8F;
    float m_aimVelocity = 1;
    float m_aimStep = 1;
    float m_maximumPitchAngle = 20;
};

}  // namespace orvex
