/*
 * Holds the player's settings together with the values a new object starts from. Setters that only
 * store are inline and pass their value to Change, while the four that also report to analytics
 * are defined in the source file. No setter checks a range or adjusts another setting.
 */
#pragma once

#include "core/saves/player_data_object.h"
#include "core/types/setting_types.h"

namespace orvex {

/// The player's settings.
class SettingsPlayerDataObject : public PlayerDataObject {
public:
    // The type needs its orvex:: prefix, because inside the class the plain name LocomotionMode
    // means this getter. RotationMode has the same clash.
    orvex::LocomotionMode LocomotionMode() const { return m_locomotionMode; }
    void SetLocomotionMode(orvex::LocomotionMode value);
    float MusicVolume() const { return m_musicVolume; }
    // Expects decibels, not a fraction: 0.5 meant as half volume would be stored as half a decibel
    // above full. A slider from 0 to 1 has to be converted by the caller.
    void SetMusicVolume(float value) { Change(m_musicVolume, value); }
    float SfxVolume() const { return m_sfxVolume; }
    void SetSfxVolume(float value) { Change(m_sfxVolume, value); }
    PullingRange BowPullingRange() const { return m_bowPullingRange; }
    void SetBowPullingRange(PullingRange value) { Change(m_bowPullingRange, value); }
    bool BowAutoRelease() const { return m_bowAutoRelease; }
    void SetBowAutoRelease(bool value) { Change(m_bowAutoRelease, value); }
    bool BowTrajectoryLine() const { return m_bowTrajectoryLine; }
    void SetBowTrajectoryLine(bool value) { Change(m_bowTrajectoryLine, value); }
    bool FlipMovementHands() const { return m_flipMovementHands; }
    void SetFlipMovementHands(bool value);
    orvex::RotationMode RotationMode() const { return m_rotationMode; }
    void SetRotationMode(orvex::RotationMode value);
    int RotationSpeed() const { return m_rotationSpeed; }
    void SetRotationSpeed(int value) { Change(m_rotationSpeed, value); }
    float MovementSpeed() const { return m_movementSpeed; }
    void SetMovementSpeed(float value) { Change(m_movementSpeed, value); }
    // The name has a single Use, unlike the field it reads, whose spelling is tied to stored
    // files.
    bool UseHandBasedMovement() const { return m_useUseHandBasedMovement; }
    void SetUseHandBasedMovement(bool value);
    bool DisableSpaceInvaders() const { return m_disableSpaceInvaders; }
    void SetDisableSpaceInvaders(bool value) { Change(m_disableSpaceInvaders, value); }
    PlayerIndicatorPreference OffScreenIndicatorPreference() const { return m_offScreenIndicatorPreference; }
    void SetOffScreenIndicatorPreference(PlayerIndicatorPreference value) {
        Change(m_offScreenIndicatorPreference, value);
    }

private:
    // A new setting needs an entry in this list as well as a member below, or it falls back to its
    // initial value in each new object.
    SaveFields Fields() override;

    orvex::LocomotionMode m_locomotionMode = orvex::LocomotionMode::Blink;
    float m_musicVolume = 0;  ///< Decibels: 0 is full, -80 muted.
    float m_sfxVolume = 0;    ///< Decibels.
    PullingRange m_bowPullingRange = PullingRange::Long;
    bool m_bowAutoRelease = false;
    bool m_bowTrajectoryLine = true;
    bool m_flipMovementHands = false;
    orvex::RotationMode m_rotationMode = orvex::RotationMode::Snap;
    int m_rotationSpeed = 2;
    float m_movementSpeed = 1.25F;
    bool m_useUseHandBasedMovement = false;  ///< Stored files have this spelling.
    bool m_disableSpaceInvaders = true;      ///< Other players who come too close are dithered.
    PlayerIndicatorPreference m_offScreenIndicatorPreference = PlayerIndicatorPreference::Default;
};

}  // namespace orvex
