/*
 * Declares the base of the settings menus: the shared controls, the handlers that save their
 * values, and the route to the mixer. Derived menus fill the controls, reach the saved data
 * through Settings() and send volumes to the mixer through ApplyVolumes.
 */
#pragma once

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/scene/component.h"

namespace engine {
class AudioMixer;
class Slider;
class Toggle;
}  // namespace engine

namespace orvex {

class SettingsPlayerDataObject;

/// The controls that both settings menus have, and what they write to the saved settings.
class SettingsControls : public Component {
    DECLARE_TYPE(SettingsControls, Component);

public:
    // The mixer's parameters, in decibels.
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view SfxVolume = "SfxVolume";
    static constexpr std::string_view IntroSFX = "IntroSFX";
    static constexpr float MuteVolume = -80;
    // Serves both for the slider's muted end and for deciding in SettingsMenu whether a float
    // setting has changed.
    static constexpr float FloatComparisonTolerance = 0.1F;

    // The slider's left end mutes.
    void ChangeMusicVolume(float decibels);
    void ChangeSfxVolume(float decibels);

    void ChangeBowPullingRange(float range);
    void SetTeleportMode(LocomotionMode mode);
    void OnBlinkTeleportValueChanged(bool isOn);
    void OnDashTeleportValueChanged(bool isOn);
    void OnBowAutoReleaseValueChanged(bool isOn);
    void OnBowTrajectoryLineValueChanged(bool isOn);
    void OnRightMovementHandsValueChanged();
    void OnLeftMovementHandsValueChanged();

protected:
    // Static, so SettingsMenu::Snapshot can read the settings without a menu object.
    static SettingsPlayerDataObject& Settings();
    void ApplyVolumes() const;

    Ref<Slider> m_musicSlider;
    Ref<Slider> m_sfxSlider;
    Ref<Slider> m_bowPullingRangeSlider;
    Ref<Toggle> m_blinkToggle;
    Ref<Toggle> m_dashToggle;
    Ref<Toggle> m_rightMovementHandsToggle;
    Ref<Toggle> m_leftMovementHandsToggle;
    Ref<Toggle> m_bowAutoReleaseToggle;
    Ref<Toggle> m_bowTrajectoryToggle;

private:
    // Private, so derived menus go through ApplyVolumes, which sends saved values and keeps the
    // mixer in step with them.
    Ref<AudioMixer> m_audioMixer;
};

}  // namespace orvex
