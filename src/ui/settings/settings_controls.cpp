/*
 * Carries changes from the shared controls to the saved settings, and the volumes on to the audio
 * mixer. The handlers write straight to the object that Settings() looks up and keep no copy. A
 * volume takes one more step: it is saved first, and ApplyVolumes then reads the volumes back, so
 * the mixer follows what is saved.
 */
#include "ui/settings/settings_controls.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {

namespace {

float MutedAtMinimum(float decibels, const Slider& slider) {
    const bool isAtMinimum = std::abs(decibels - slider.MinValue()) < SettingsControls::FloatComparisonTolerance;
    return isAtMinimum ? SettingsControls::MuteVolume : decibels;
}

}  // namespace

// The methods use these references without checking them, hence Required on each.
DESCRIBE_TYPE(SettingsControls) {
    FIELD(m_audioMixer).Required();
    FIELD(m_musicSlider).Required();
    FIELD(m_sfxSlider).Required();
    FIELD(m_bowPullingRangeSlider).Required();
    FIELD(m_blinkToggle).Required();
    FIELD(m_dashToggle).Required();
    FIELD(m_rightMovementHandsToggle).Required();
    FIELD(m_leftMovementHandsToggle).Required();
    FIELD(m_bowAutoReleaseToggle).Required();
    FIELD(m_bowTrajectoryToggle).Required();
    OPERATION(ChangeMusicVolume);
    OPERATION(ChangeSfxVolume);
    OPERATION(ChangeBowPullingRange);
    OPERATION(SetTeleportMode);
    OPERATION(OnBlinkTeleportValueChanged);
    OPERATION(OnDashTeleportValueChanged);
    OPERATION(OnBowAutoReleaseValueChanged);
    OPERATION(OnBowTrajectoryLineValueChanged);
    OPERATION(OnRightMovementHandsValueChanged);
    OPERATION(OnLeftMovementHandsValueChanged);
}

SettingsPlayerDataObject& SettingsControls::Settings() {
    return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
}

void SettingsControls::ApplyVolumes() const {
    m_audioMixer->SetFloat(MusicVolume, Settings().MusicVolume());
    m_audioMixer->SetFloat(SfxVolume, Settings().SfxVolume());
    // IntroSFX has no setting of its own here and takes the effects volume.
    m_audioMixer->SetFloat(IntroSFX, Settings().SfxVolume());
}

void SettingsControls::ChangeMusicVolume(float decibels) {
    // Must come before ApplyVolumes, which reads the saved value and would otherwise send the old
    // one.
    Settings().SetMusicVolume(MutedAtMinimum(decibels, *m_musicSlider));
    ApplyVolumes();
}

void SettingsControls::ChangeSfxVolume(float decibels) {
    Settings().SetSfxVolume(MutedAtMinimum(decibels, *m_sfxSlider));
    ApplyVolumes();
}

void SettingsControls::ChangeBowPullingRange(float range) {
    // The fraction is cut, not rounded: 1.9 gives the range with the value 1.
    Settings().SetBowPullingRange(static_cast<PullingRange>(static_cast<int>(range)));
}

void SettingsControls::SetTeleportMode(LocomotionMode mode) { Settings().SetLocomotionMode(mode); }

void SettingsControls::OnBlinkTeleportValueChanged(bool isOn) {
    if (isOn) SetTeleportMode(LocomotionMode::Blink);
}

void SettingsControls::OnDashTeleportValueChanged(bool isOn) {
    if (isOn) SetTeleportMode(LocomotionMode::Dash);
}

void SettingsControls::OnBowAutoReleaseValueChanged(bool isOn) { Settings().SetBowAutoRelease(isOn); }

void SettingsControls::OnBowTrajectoryLineValueChanged(bool isOn) { Settings().SetBowTrajectoryLine(isOn); }

// Each is also called as its toggle goes off, just before the other's comes on.
void SettingsControls::OnRightMovementHandsValueChanged() { Settings().SetFlipMovementHands(false); }

// Going from right to left, the right one's call saves false and this one then saves true, so the
// last write holds.
void SettingsControls::OnLeftMovementHandsValueChanged() { Settings().SetFlipMovementHands(true); }

}  // namespace orvex
