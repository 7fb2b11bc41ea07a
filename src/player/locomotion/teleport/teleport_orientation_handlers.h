#pragma once

#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Places the marker for each aim, and chooses the way that the player will face.
class TeleportOrientationHandler : public TeleportSupport {
    DECLARE_TYPE(TeleportOrientationHandler, TeleportSupport);

public:
    enum class OrientationModes { HeadRelative, ForwardFacing };

    Quat GetLandingOrientation(OrientationModes mode, Quat rotation) const;

protected:
    void AddEventHandlers() override;
    void RemoveEventHandlers() override;
    virtual void InitializeTeleportDestination() = 0;
    virtual void UpdateTeleportDestination(const AimData& aimData) = 0;

private:
    void UpdateAimData(const AimData& aimData);
};

/// Faces where the head does, turned by as much as the stick has swung since the aim began.
class TeleportOrientationHandlerThumbstick : public TeleportOrientationHandler {
    DECLARE_TYPE(TeleportOrientationHandlerThumbstick, TeleportOrientationHandler);

private:
    void InitializeTeleportDestination() override;
    void UpdateTeleportDestination(const AimData& aimData) override;
    Vec2 Stick() const;

    OrientationModes m_orientationMode = OrientationModes::HeadRelative;
    float m_rotateStickThreshold = 0.8F;

    Vec2 m_lastValidDirection{0};  ///< Outlasts the stick's way back to the middle.
    Vec2 m_initialThumbstickDirection{0};
};

}  // namespace orvex
