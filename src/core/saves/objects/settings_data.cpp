/*
 * Lists the saved player settings and defines the setters that also tell analytics about a change.
 * Each of these compares the new value with the stored one, sends an event if they differ, and
 * then stores the value through Change.
 */
#include "core/saves/objects/settings_data.h"

#include "analytics/analytics_service.h"
#include "analytics/events/settings_events.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(SettingsPlayerDataObject);

// Stored files carry the members' own spelling, so renaming one here and in the class would cut it
// off from what players have already saved.
SaveFields SettingsPlayerDataObject::Fields() {
    return {SAVED(m_locomotionMode),
            SAVED(m_musicVolume),
            SAVED(m_sfxVolume),
            SAVED(m_bowPullingRange),
            SAVED(m_bowAutoRelease),
            SAVED(m_bowTrajectoryLine),
            SAVED(m_flipMovementHands),
            SAVED(m_rotationMode),
            SAVED(m_rotationSpeed),
            SAVED(m_movementSpeed),
            SAVED(m_useUseHandBasedMovement),
            SAVED(m_disableSpaceInvaders),
            SAVED(m_offScreenIndicatorPreference)};
}

void SettingsPlayerDataObject::SetLocomotionMode(orvex::LocomotionMode value) {
    // The comparison has to come before Change, because afterwards the two values would be equal
    // and no event would be sent. Choosing the current mode again reports nothing.
    if (value != m_locomotionMode)
        Analytics::AnalyticsService::EmitEvent(Analytics::Events::SettingsChangedLocomotion{.travelMode = value});
    Change(m_locomotionMode, value);
}

void SettingsPlayerDataObject::SetRotationMode(orvex::RotationMode value) {
    if (value != m_rotationMode)
        Analytics::AnalyticsService::EmitEvent(Analytics::Events::SettingsChangedRotation{.rotationMode = value});
    Change(m_rotationMode, value);
}

void SettingsPlayerDataObject::SetFlipMovementHands(bool value) {
    if (value != m_flipMovementHands)
        Analytics::AnalyticsService::EmitEvent(
            Analytics::Events::SettingsChangedFlipMovementHands{.flipMovementHands = value});
    Change(m_flipMovementHands, value);
}

void SettingsPlayerDataObject::SetUseHandBasedMovement(bool value) {
    // The event carries the new value only; the old one can still be read from the member at this
    // point.
    if (value != m_useUseHandBasedMovement)
        Analytics::AnalyticsService::EmitEvent(
            Analytics::Events::SettingsChangedHandBasedMovement{.useHandBasedMovement = value});
    Change(m_useUseHandBasedMovement, value);
}

}  // namespace orvex
