/*
 * Declares the pad's settings menu, which adds turning, movement, indicator and language controls
 * to those of SettingsControls. Enabling it loads the saved values into the controls; after that
 * the change handlers write single settings as the controls move.
 */
#pragma once

#include "ui/settings/settings_controls.h"

namespace orvex {

class LanguageButton;

/// The settings on the pad, on several pages.
class PadSettingsMenu : public SettingsControls {
    DECLARE_TYPE(PadSettingsMenu, SettingsControls);

public:
    /// Shows the saved settings, without writing any.
    virtual void LoadSavedValues();
    /// After a short delay, during which further calls are ignored.
    void SwitchPanel(int panelNum);

    void OnMusicVolumeValueChanged(float decibels) { ChangeMusicVolume(decibels); }
    void OnSfxVolumeValueChanged(float decibels) { ChangeSfxVolume(decibels); }
    void ChangeRotationSpeed(float speed);
    void ChangeMovementSpeed(float speed);
    void SetRotationMode(RotationMode mode);
    void SetHandBasedMovement(bool handBased);
    void OnSmoothMovementValueChanged(bool isOn);
    // Saves off as well as on, unlike the handlers that pick one mode of several.
    void OnHandBasedMovementChanged(bool isOn) { SetHandBasedMovement(isOn); }
    void OnSnapTurnValueChanged(bool isOn);
    void OnSmoothTurnValueChanged(bool isOn);
    void OnOffScreenIndicatorDefaultValueChanged(bool isOn);
    void OnOffScreenIndicatorShowAllValueChanged(bool isOn);
    void OnOffScreenIndicatorOffValueChanged(bool isOn);

protected:
    // Runs at each enabling, so changes made elsewhere show up when this menu comes back.
    void OnEnable() override { LoadSavedValues(); }
    void OnDisable() override;

private:
    Routine SwitchPanelRoutine(int panelNum);
    void ShowPanel(int panelNum);

    // The index is the panelNum of SwitchPanel; empty entries are allowed.
    std::vector<Ref<Object>> m_panels;
    float m_panelSwitchDelay = 0.1F;  ///< Seconds.
    Ref<Slider> m_rotationSpeedSlider;
    Ref<Slider> m_movementSpeedSlider;
    Ref<Toggle> m_smoothMoveToggle;
    Ref<Toggle> m_handBasedMovementToggle;
    Ref<Toggle> m_snapToggle;
    Ref<Toggle> m_smoothToggle;
    Ref<Toggle> m_offScreenIndicatorDefaultToggle;
    Ref<Toggle> m_offScreenIndicatorShowAllToggle;
    Ref<Toggle> m_offScreenIndicatorOffToggle;
    std::vector<Ref<LanguageButton>> m_languageButtons;

    // Set by ShowPanel after the delay, so a switch still waiting does not count yet.
    int m_currentPanel = 0;
    RoutineHandle m_switching;
};

}  // namespace orvex
