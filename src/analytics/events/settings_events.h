/*
 * Holds the data of settings events: two empty markers for the panel, one record that groups
 * several settings, and a small record for each single setting. They share no base, so a field
 * such as musicVolume is declared separately wherever it is needed.
 */
#pragma once

#include "analytics/events/event_text.h"

// The settings panel, and each setting that changes.

namespace orvex::Analytics::Events {

struct SettingsOpened {
    DECLARE_RECORD(SettingsOpened);
};

struct SettingsClosed {
    DECLARE_RECORD(SettingsClosed);
};

// Groups four settings. Rotation, auto fire, the trajectory line and the language are not among
// them and travel only in their own records.
struct SettingsChanged {
    DECLARE_RECORD(SettingsChanged);

    float musicVolume = 0;
    float sfxVolume = 0;
    EventText travelMode;
    EventText armLength;
};

struct SettingsChangedMusic {
    DECLARE_RECORD(SettingsChangedMusic);

    float musicVolume = 0;
};

struct SettingsChangedSFX {
    DECLARE_RECORD(SettingsChangedSFX);

    float sfxVolume = 0;
};

struct SettingsChangedLocomotion {
    DECLARE_RECORD(SettingsChangedLocomotion);

    EventText travelMode;
};

struct SettingsChangedHandBasedMovement {
    DECLARE_RECORD(SettingsChangedHandBasedMovement);

    bool useHandBasedMovement = false;
};

struct SettingsChangedRotation {
    DECLARE_RECORD(SettingsChangedRotation);

    EventText rotationMode;
};

struct SettingsChangedPullRange {
    DECLARE_RECORD(SettingsChangedPullRange);

    EventText pullLength;
};

struct SettingsChangedAutoFire {
    DECLARE_RECORD(SettingsChangedAutoFire);

    bool autoFire = false;
};

struct SettingsChangedTrajectoryLine {
    DECLARE_RECORD(SettingsChangedTrajectoryLine);

    bool trajectoryLine = false;
};

struct SettingsChangedFlipMovementHands {
    DECLARE_RECORD(SettingsChangedFlipMovementHands);

    bool flipMovementHands = false;
};

// The previous language has to be noted before the switch, as it cannot be read from the settings
// afterwards.
struct SettingsChangedLanguage {
    DECLARE_RECORD(SettingsChangedLanguage);

    EventText previousLanguage;
    EventText newLanguage;
};

}  // namespace orvex::Analytics::Events
