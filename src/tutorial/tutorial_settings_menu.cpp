/*
 * Keeps one page of controls and the saved player settings in step, in both directions. Show takes
 * the stored values as the originals, then sets either the movement controls or the bow controls,
 * as m_isLocomotion decides. It runs on creation and serves as the change listener while the
 * component is enabled. A control's handler goes the other way: it writes to the store first, then
 * EmitSettingsChangedEvent compares the store with the originals and sends an event for each
 * difference.
 */
#include "tutorial/tutorial_settings_menu.h"

#include "analytics/analytics_service.h"
#include "analytics/events/settings_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {
namespace {

SettingsPlayerDataObject& Settings() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

// Record has to be named by the caller, while T is deduced from both arguments, which must
// therefore have the same type. With original false and current true it sends Record{true}; with
// equal values it sends nothing.
template <class Record, class T>
void EmitIfChanged(T original, T current) {
    if (original != current) Analytics::AnalyticsService::EmitEvent(Record{current});
}

}  // namespace

DESCRIBE_TYPE(TutorialSettingsMenu) {
    FIELD(m_bowPullingRangeSlider);
    FIELD(m_bowAutoReleaseToggle);
    FIELD(m_dashToggle);
    FIELD(m_blinkToggle);
    FIELD(m_smoothToggle);
    FIELD(m_flipMovementHandsToggle);
    FIELD(m_isLocomotion);
    OPERATION(OnBlinkTeleportValueChanged);
    OPERATION(OnDashTeleportValueChanged);
    OPERATION(OnSmoothTeleportValueChanged);
    OPERATION(OnFlipMovementHandValueChanged);
    OPERATION(OnAutoReleaseValueChanged);
    OPERATION(ChangeBowPullingRange);
}

void TutorialSettingsMenu::OnCreate() { Show(Settings()); }

void TutorialSettingsMenu::OnEnable() {
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(this, &Self::Show);
}

void TutorialSettingsMenu::OnDisable() {
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this, &Self::Show);
}

// From the settings to the controls

void TutorialSettingsMenu::Show(const SettingsPlayerDataObject& settings) {
    // Comes before the controls are set: a handler that runs because of a line below would
    // otherwise compare the store with outdated originals and report a change nobody made on this
    // page.
    CacheOriginalSettingsValues(settings);
    if (m_isLocomotion) {
        SetMovementToggles(settings.LocomotionMode());
        SetFlipMovementHandToggles(settings.FlipMovementHands());
    } else {
        SetPullRangeSlider(settings.BowPullingRange());
        SetAutoReleaseToggle(settings.BowAutoRelease());
    }
}

void TutorialSettingsMenu::CacheOriginalSettingsValues(const SettingsPlayerDataObject& settings) {
    m_originalLocomotionMode = settings.LocomotionMode();
    m_originalPullingRange = settings.BowPullingRange();
    m_originalAutoRelease = settings.BowAutoRelease();
    m_originalFlipMovementHands = settings.FlipMovementHands();
}

void TutorialSettingsMenu::SetMovementToggles(LocomotionMode mode) {
    // All three or none: with one toggle absent the other two stay as they were, since together
    // they show a single choice.
    if (!m_blinkToggle || !m_dashToggle || !m_smoothToggle) return;
    // Set without notifying, so that showing the stored mode does not run the handlers that would
    // store and report it again. For Dash the three lines give off, on, off.
    m_blinkToggle->SetIsOnWithoutNotify(mode == LocomotionMode::Blink);
    m_dashToggle->SetIsOnWithoutNotify(mode == LocomotionMode::Dash);
    m_smoothToggle->SetIsOnWithoutNotify(mode == LocomotionMode::Continuous);
}

void TutorialSettingsMenu::SetFlipMovementHandToggles(bool value) {
    if (m_flipMovementHandsToggle) m_flipMovementHandsToggle->SetIsOn(value);
}

void TutorialSettingsMenu::SetPullRangeSlider(PullingRange value) {
    if (m_bowPullingRangeSlider) m_bowPullingRangeSlider->SetValue(static_cast<float>(value));
}

void TutorialSettingsMenu::SetAutoReleaseToggle(bool value) {
    if (m_bowAutoReleaseToggle) m_bowAutoReleaseToggle->SetIsOn(value);
}

// From the controls to the settings

void TutorialSettingsMenu::OnBlinkTeleportValueChanged(bool isOn) {
    // Only the toggle that goes on carries a mode. When the player moves from Blink to Dash,
    // Blink's false is ignored here and Dash's true stores the new mode.
    if (isOn) SetTeleportMode(LocomotionMode::Blink);
}

void TutorialSettingsMenu::OnDashTeleportValueChanged(bool isOn) {
    if (isOn) SetTeleportMode(LocomotionMode::Dash);
}

void TutorialSettingsMenu::OnSmoothTeleportValueChanged(bool isOn) {
    if (isOn) SetTeleportMode(LocomotionMode::Continuous);
}

void TutorialSettingsMenu::SetTeleportMode(LocomotionMode mode) {
    Settings().SetLocomotionMode(mode);
    EmitSettingsChangedEvent();
}

void TutorialSettingsMenu::OnFlipMovementHandValueChanged(bool isOn) {
    Settings().SetFlipMovementHands(isOn);
    EmitSettingsChangedEvent();
}

void TutorialSettingsMenu::OnAutoReleaseValueChanged(bool isOn) {
    Settings().SetBowAutoRelease(isOn);
    EmitSettingsChangedEvent();
}

void TutorialSettingsMenu::ChangeBowPullingRange(float value) {
    // The slider stands at the enumerator's number, as SetPullRangeSlider puts it there. The cast
    // to int drops the fraction, so 1.9 counts as 1.
    Settings().SetBowPullingRange(static_cast<PullingRange>(static_cast<int>(value)));
    EmitSettingsChangedEvent();
}

// Checks all four settings whichever handler calls it, so a handler need not say what it changed.
// It must run after the write, because it reads the new values back from the store.
void TutorialSettingsMenu::EmitSettingsChangedEvent() const {
    using namespace Analytics::Events;
    const SettingsPlayerDataObject& settings = Settings();
    EmitIfChanged<SettingsChangedLocomotion>(m_originalLocomotionMode, settings.LocomotionMode());
    EmitIfChanged<SettingsChangedPullRange>(m_originalPullingRange, settings.BowPullingRange());
    EmitIfChanged<SettingsChangedAutoFire>(m_originalAutoRelease, settings.BowAutoRelease());
    EmitIfChanged<SettingsChangedFlipMovementHands>(m_originalFlipMovementHands, settings.FlipMovementHands());
}

}  // namespace orvex
