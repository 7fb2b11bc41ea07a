/*
 * Switches the game's language when its toggle is turned on, hiding the change behind a screen
 * blink. ApplyLanguage starts Blink on the player, and the fade calls back ChangeLanguage.
 * Locomotion and snap turning are blocked from the start of the blink until the language has
 * changed.
 */
#include "ui/settings/language_button.h"

#include "analytics/analytics_service.h"
#include "analytics/events/settings_events.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/controls/toggle.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "ui/settings/pad_settings_menu.h"

namespace orvex {

namespace {

constexpr float kBlinkTime = 0.5F;
constexpr float kTimeInTheDark = 0.1F;

}  // namespace

DESCRIBE_TYPE(LanguageButton) {
    FIELD(m_padSettingsMenu);
    FIELD(m_toggle).Required();
    FIELD(m_language);
    FIELD(m_onLanguageChanged);
    OPERATION(ApplyLanguage);
}

void LanguageButton::OnStart() {
    if (!m_padSettingsMenu) m_padSettingsMenu = GetComponentInParent<PadSettingsMenu>();
}

bool LanguageButton::IsOn() const { return m_toggle->IsOn(); }

void LanguageButton::SetIsOn(bool isOn) { m_toggle->SetIsOn(isOn); }

void LanguageButton::SetIsOnWithoutNotify(bool isOn) { m_toggle->SetIsOnWithoutNotify(isOn); }

void LanguageButton::ApplyLanguage(bool isOn) {
    // The menu is required because SetPlayerHeld uses it as the holder of both blocks.
    if (!isOn || m_language == Localisation::CurrentLanguage() || !m_padSettingsMenu) return;
    // The rig hosts it, since the pad may be closed in the meantime.
    Player::Instance->StartRoutine(Blink(this));
}

// Static and given a Ref, so that the routine can outlive the button and check for it after the
// fade.
Routine LanguageButton::Blink(Ref<LanguageButton> button) {
    button->SetPlayerHeld(true);
    co_await Player::Instance->ScreenFade()->Blink(kBlinkTime, {button.Get(), &LanguageButton::ChangeLanguage}, {},
                                                   false, kTimeInTheDark);
    // Another fade may have cut the blink short.
    if (button) button->SetPlayerHeld(false);
}

void LanguageButton::ChangeLanguage() {
    // Sent before SetLanguage, while CurrentLanguage still returns the previous one.
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::SettingsChangedLanguage{
        .previousLanguage = Localisation::CurrentLanguage(), .newLanguage = m_language});
    Localisation::SetLanguage(m_language);
    m_onLanguageChanged.Raise();
    // Blink releases again afterwards, which covers a fade that never got as far as this callback.
    SetPlayerHeld(false);
}

void LanguageButton::SetPlayerHeld(bool held) {
    Player::Instance->LocomotionBlock.LockOrRelease(m_padSettingsMenu, held);
    Player::Instance->SnapTurnBlock.LockOrRelease(m_padSettingsMenu, held);
}

}  // namespace orvex
