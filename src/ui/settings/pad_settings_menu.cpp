/*
 * Shows the saved settings on the pad's controls, writes the player's changes back, and turns its
 * pages. Values go out in LoadSavedValues, which sets the controls silently, and come back through
 * the change handlers, which write to the object behind Settings(). Paging runs through one
 * delayed routine, whose handle also blocks a second switch. Switching the menu off cancels that
 * routine and goes back to page 0.
 */
#include "ui/settings/pad_settings_menu.h"

#include "core/saves/objects/settings_data.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "ui/settings/language_button.h"

namespace orvex {

DESCRIBE_TYPE(PadSettingsMenu) {
    FIELD(m_panels);
    FIELD(m_panelSwitchDelay);
    FIELD(m_rotationSpeedSlider).Required();
    FIELD(m_movementSpeedSlider).Required();
    FIELD(m_smoothMoveToggle).Required();
    FIELD(m_handBasedMovementToggle).Required();
    FIELD(m_snapToggle).Required();
    FIELD(m_smoothToggle).Required();
    FIELD(m_offScreenIndicatorDefaultToggle).Required();
    FIELD(m_offScreenIndicatorShowAllToggle).Required();
    FIELD(m_offScreenIndicatorOffToggle).Required();
    FIELD(m_languageButtons);
    OPERATION(LoadSavedValues);
    OPERATION(SwitchPanel);
    OPERATION(OnMusicVolumeValueChanged);
    OPERATION(OnSfxVolumeValueChanged);
    OPERATION(ChangeRotationSpeed);
    OPERATION(ChangeMovementSpeed);
    OPERATION(SetRotationMode);
    OPERATION(SetHandBasedMovement);
    OPERATION(OnSmoothMovementValueChanged);
    OPERATION(OnHandBasedMovementChanged);
    OPERATION(OnSnapTurnValueChanged);
    OPERATION(OnSmoothTurnValueChanged);
    OPERATION(OnOffScreenIndicatorDefaultValueChanged);
    OPERATION(OnOffScreenIndicatorShowAllValueChanged);
    OPERATION(OnOffScreenIndicatorOffValueChanged);
}

// The WithoutNotify setters keep the change handlers from running, so showing a value does not
// write it back. The toggles of a group compare against the same saved value: with Snap saved, the
// snap toggle goes on and the smooth one off.
void PadSettingsMenu::LoadSavedValues() {
    const SettingsPlayerDataObject& saved = Settings();
    m_musicSlider->SetValueWithoutNotify(saved.MusicVolume());
    m_sfxSlider->SetValueWithoutNotify(saved.SfxVolume());
    m_bowPullingRangeSlider->SetValueWithoutNotify(static_cast<float>(saved.BowPullingRange()));
    m_rotationSpeedSlider->SetValueWithoutNotify(static_cast<float>(saved.RotationSpeed()));
    m_movementSpeedSlider->SetValueWithoutNotify(saved.MovementSpeed());

    m_blinkToggle->SetIsOnWithoutNotify(saved.LocomotionMode() == LocomotionMode::Blink);
    m_dashToggle->SetIsOnWithoutNotify(saved.LocomotionMode() == LocomotionMode::Dash);
    m_smoothMoveToggle->SetIsOnWithoutNotify(saved.LocomotionMode() == LocomotionMode::Continuous);
    m_handBasedMovementToggle->SetIsOnWithoutNotify(saved.UseHandBasedMovement());
    m_snapToggle->SetIsOnWithoutNotify(saved.RotationMode() == RotationMode::Snap);
    m_smoothToggle->SetIsOnWithoutNotify(saved.RotationMode() == RotationMode::Smooth);
    // Both toggles show one flag from opposite sides: false puts right on and left off.
    m_rightMovementHandsToggle->SetIsOnWithoutNotify(!saved.FlipMovementHands());
    m_leftMovementHandsToggle->SetIsOnWithoutNotify(saved.FlipMovementHands());
    m_bowAutoReleaseToggle->SetIsOnWithoutNotify(saved.BowAutoRelease());
    m_bowTrajectoryToggle->SetIsOnWithoutNotify(saved.BowTrajectoryLine());

    const PlayerIndicatorPreference indicators = saved.OffScreenIndicatorPreference();
    m_offScreenIndicatorDefaultToggle->SetIsOnWithoutNotify(indicators == PlayerIndicatorPreference::Default);
    m_offScreenIndicatorShowAllToggle->SetIsOnWithoutNotify(indicators == PlayerIndicatorPreference::ShowAll);
    m_offScreenIndicatorOffToggle->SetIsOnWithoutNotify(indicators == PlayerIndicatorPreference::Off);

    for (const Ref<LanguageButton>& button : m_languageButtons) {
        button->SetIsOnWithoutNotify(button->Language() == Localisation::CurrentLanguage());
    }
    // Setting the sliders silently leaves the mixer untouched, so the volumes are passed on here.
    ApplyVolumes();
}

void PadSettingsMenu::OnDisable() {
    // A switch still in its delay would otherwise show its page after the reset below.
    m_switching.Stop();
    if (m_currentPanel != 0) ShowPanel(0);
}

void PadSettingsMenu::SwitchPanel(int panelNum) {
    // The switch already waiting wins: with SwitchPanel(2) pending, SwitchPanel(3) is dropped, not
    // queued.
    if (!m_switching && IsActiveAndEnabled()) m_switching = StartRoutine(SwitchPanelRoutine(panelNum));
}

Routine PadSettingsMenu::SwitchPanelRoutine(int panelNum) {
    co_await Seconds(m_panelSwitchDelay);
    ShowPanel(panelNum);
}

void PadSettingsMenu::ShowPanel(int panelNum) {
    // A number outside the list hides all the panels, and empty entries are passed over.
    for (int index = 0; index < std::ssize(m_panels); ++index) {
        if (m_panels[index]) m_panels[index]->SetActive(index == panelNum);
    }
    m_currentPanel = panelNum;
}

// The cast drops the fraction: 45.9 is saved as 45.
void PadSettingsMenu::ChangeRotationSpeed(float speed) { Settings().SetRotationSpeed(static_cast<int>(speed)); }

void PadSettingsMenu::ChangeMovementSpeed(float speed) { Settings().SetMovementSpeed(speed); }

void PadSettingsMenu::SetRotationMode(RotationMode mode) { Settings().SetRotationMode(mode); }

void PadSettingsMenu::SetHandBasedMovement(bool handBased) { Settings().SetUseHandBasedMovement(handBased); }

// A toggle going off writes nothing, since the one coming on in its place saves the new mode.
// Going from dash to smooth movement, it is the call with isOn true that stores Continuous.
void PadSettingsMenu::OnSmoothMovementValueChanged(bool isOn) {
    if (isOn) SetTeleportMode(LocomotionMode::Continuous);
}

void PadSettingsMenu::OnSnapTurnValueChanged(bool isOn) {
    if (isOn) SetRotationMode(RotationMode::Snap);
}

void PadSettingsMenu::OnSmoothTurnValueChanged(bool isOn) {
    if (isOn) SetRotationMode(RotationMode::Smooth);
}

// Going from Default to Off, this handler gets false and leaves the preference alone; the Off
// handler saves it.
void PadSettingsMenu::OnOffScreenIndicatorDefaultValueChanged(bool isOn) {
    if (isOn) Settings().SetOffScreenIndicatorPreference(PlayerIndicatorPreference::Default);
}

void PadSettingsMenu::OnOffScreenIndicatorShowAllValueChanged(bool isOn) {
    if (isOn) Settings().SetOffScreenIndicatorPreference(PlayerIndicatorPreference::ShowAll);
}

void PadSettingsMenu::OnOffScreenIndicatorOffValueChanged(bool isOn) {
    if (isOn) Settings().SetOffScreenIndicatorPreference(PlayerIndicatorPreference::Off);
}

}  // namespace orvex
