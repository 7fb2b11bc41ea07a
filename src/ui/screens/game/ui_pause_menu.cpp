/*
 * Switches between the buttons and the resume countdown, and passes the player's choice on to the
 * current game. UnpauseAfterCountDown runs DoCountDown, which ends in UnpauseNow, and that asks
 * the game manager to resume. The methods that reach the manager need a current game.
 */
#include "ui/screens/game/ui_pause_menu.h"

#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "platform/application_state_manager.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {

using Platform::ApplicationStateManagerBase;

DESCRIBE_TYPE(UIPauseMenu) {
    FIELD(m_pausePanel).Required();
    FIELD(m_resumePanel).Required();
    FIELD(m_countDownText).Required();
    FIELD(m_countDownTextScale);
    FIELD(m_countDownSteps);
    FIELD(m_countDownInterval);
    FIELD(m_textAnimationSpeed);
    FIELD(m_countDownSound);
    OPERATION(UnpauseAfterCountDown);
    OPERATION(UnpauseNow);
    OPERATION(Restart);
    OPERATION(ExitToMenu);
}

void UIPauseMenu::Pause(bool pause) {
    if (!pause) return;
    m_pausePanel->SetActive(true);
    m_resumePanel->SetActive(false);
}

void UIPauseMenu::UnpauseAfterCountDown() {
    m_resumePanel->SetActive(true);
    m_pausePanel->SetActive(false);
    // A second request replaces the running countdown, so that two of them can't both end in
    // UnpauseNow.
    m_resuming.Stop();
    m_resuming = StartRoutine(DoCountDown({this, &UIPauseMenu::UnpauseNow}));
    GameEventResumeCountdownStarted().Trigger();
}

void UIPauseMenu::UnpauseNow() {
    // Read once, so that panel and game get the same answer. If the application is paused, the
    // buttons come back in place of the countdown.
    const bool staysPaused = ApplicationStateManagerBase::IsPaused();
    Pause(staysPaused);
    GameManager::CurrentGame->SetPaused(staysPaused);
}

void UIPauseMenu::Restart() { GameManager::CurrentGame->RestartGame(); }

void UIPauseMenu::ExitToMenu() { GameManager::CurrentGame->QuitGame(); }

// With the defaults, 3 numbers of 0.6 seconds take 1.8 seconds, and each punch lasts 0.06. A pause
// during the last number isn't held here, but UnpauseNow then keeps the game paused.
Routine UIPauseMenu::DoCountDown(Callback<> onCountDownOver) {
    for (int number = m_countDownSteps; number > 0; --number) {
        while (ApplicationStateManagerBase::IsPaused()) co_await EndOfFrame();
        m_countDownText->SetText(std::to_string(number));
        const Punch punch{.strength = Vec3(m_countDownTextScale)};
        Tweens::PunchScale(*this, m_countDownText->Owner(), punch, m_countDownInterval * m_textAnimationSpeed)
            .SetUnscaled();
        Screens::Play(m_countDownSound, Owner().Position());
        co_await RealSeconds(m_countDownInterval);
    }
    onCountDownOver();
}

}  // namespace orvex
