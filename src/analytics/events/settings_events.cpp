/*
 * Describes the records of the settings panel to reflection, from the panel's opening to each
 * single setting.
 */
#include "analytics/events/settings_events.h"

namespace orvex::Analytics::Events {

// With no fields, the event consists of its name and an empty parameter list.
DESCRIBE_TYPE(SettingsOpened) {}

DESCRIBE_TYPE(SettingsClosed) {}

DESCRIBE_TYPE(SettingsChanged) {
    FIELD(musicVolume);
    FIELD(sfxVolume);
    FIELD(travelMode);
    FIELD(armLength);
}

DESCRIBE_TYPE(SettingsChangedMusic) { FIELD(musicVolume); }

DESCRIBE_TYPE(SettingsChangedSFX) { FIELD(sfxVolume); }

DESCRIBE_TYPE(SettingsChangedLocomotion) { FIELD(travelMode); }

DESCRIBE_TYPE(SettingsChangedHandBasedMovement) { FIELD(useHandBasedMovement); }

DESCRIBE_TYPE(SettingsChangedRotation) { FIELD(rotationMode); }

DESCRIBE_TYPE(SettingsChangedPullRange) { FIELD(pullLength); }

DESCRIBE_TYPE(SettingsChangedAutoFire) { FIELD(autoFire); }

DESCRIBE_TYPE(SettingsChangedTrajectoryLine) { FIELD(trajectoryLine); }

DESCRIBE_TYPE(SettingsChangedFlipMovementHands) { FIELD(flipMovementHands); }

// Both languages are sent, so the switch can be understood without an earlier event.
DESCRIBE_TYPE(SettingsChangedLanguage) {
    FIELD(previousLanguage);
    FIELD(newLanguage);
}

}  // namespace orvex::Analytics::Events
