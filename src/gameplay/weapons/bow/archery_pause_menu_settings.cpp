/*
 * Carries the bow's three settings between the pause panel and the saved settings object. Enabling
 * the panel loads the saved values into the controls and keeps a copy of them; each change goes
 * straight to the settings, and disabling compares the settings with that copy to decide which
 * analytics events to send.
 */
#include "gameplay/weapons/bow/archery_pause_menu_settings.h"

#include "analytics/analytics_service.h"
#include "analytics/events/settings_events.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {
namespace {

SettingsPlayerDataObject& Settings() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

}  // namespace

DESCRIBE_TYPE(ArcheryPauseMenuSettings) {
    FIELD(m_bowPullingRangeSlider);
    FIELD(m_bowAutoReleaseToggle);
    FIELD(m_bowTrajectoryLineToggle);
    OPERATION(ChangeBowPullingRange);
    OPERATION(ChangeAutoRelease);
    OPERATION(ChangeTrajectoryLine);
}

// The cast drops the fraction, so 1.9 is stored as range 1. The number isn't checked here;
// `Bow::SetPullingRange` treats whatever is neither Short nor Long as medium.
void ArcheryPauseMenuSettings::ChangeBowPullingRange(float value) {
    Settings().SetBowPullingRange(static_cast<PullingRange>(static_cast<int>(value)));
}

void ArcheryPauseMenuSettings::ChangeAutoRelease(bool isOn) { Settings().SetBowAutoRelease(isOn); }

void ArcheryPauseMenuSettings::ChangeTrajectoryLine(bool isOn) { Settings().SetBowTrajectoryLine(isOn); }

void ArcheryPauseMenuSettings::OnEnable() {
    const SettingsPlayerDataObject& settings = Settings();
    if (m_bowPullingRangeSlider) m_bowPullingRangeSlider->SetValue(static_cast<float>(settings.BowPullingRange()));
    if (m_bowAutoReleaseToggle) m_bowAutoReleaseToggle->SetIsOn(settings.BowAutoRelease());
    if (m_bowTrajectoryLineToggle) m_bowTrajectoryLineToggle->SetIsOn(settings.BowTrajectoryLine());
    // The copies are read after the controls have been filled, so they hold the settings as they
    // stand once that is done.
    m_cachedBowPullingRange = settings.BowPullingRange();
    m_cachedAutoRelease = settings.BowAutoRelease();
    m_cachedTrajectoryLine = settings.BowTrajectoryLine();
}

void ArcheryPauseMenuSettings::OnDisable() {
    using Analytics::AnalyticsService;
    namespace Events = Analytics::Events;
    const SettingsPlayerDataObject& settings = Settings();
    // Only the first and last values count: a toggle switched on and off again sends nothing.
    if (settings.BowPullingRange() != m_cachedBowPullingRange) {
        AnalyticsService::EmitEvent(Events::SettingsChangedPullRange{.pullLength = settings.BowPullingRange()});
    }
    if (settings.BowAutoRelease() != m_cachedAutoRelease) {
        AnalyticsService::EmitEvent(Events::SettingsChangedAutoFire{.autoFire = settings.BowAutoRelease()});
    }
    if (settings.BowTrajectoryLine() != m_cachedTrajectoryLine) {
        AnalyticsService::EmitEvent(
            Events::SettingsChangedTrajectoryLine{.trajectoryLine = settings.BowTrajectoryLine()});
    }
}

}  // namespace orvex
