/*
 * Drives the board from game events and from direct calls. DoCountDown hides both groups and
 * counts down, a game start resets the counters and shows the in-game group, and a game over
 * closes or hides it again. Each launched fruit only raises a target fill, which OnFrame then
 * approaches at a steady rate. Timer and score arrive through UpdateGameTimer and UpdateScore, and
 * a new timer value may also set off the low-time cue. The event handlers are attached only
 * between OnEnable and OnDisable.
 */
#include "ui/screens/game/ui_game_display.h"

#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/types/animator_string_ids.h"
#include "core/utility/time_utils.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "game/manager/game_manager.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit.h"
#include "platform/application_state_manager.h"
#include "ui/screens/game/ui_pause_menu.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {
namespace {

// With no current game only the application's pause can hold the countdown.
bool IsCountDownHeld() {
    return Platform::ApplicationStateManagerBase::IsPaused() ||
           (GameManager::CurrentGame && GameManager::CurrentGame->CountDownPaused);
}

}  // namespace

// The required fields are used below without a null test, while a missing optional one must be
// tolerated wherever it is used.
DESCRIBE_TYPE(UIGameDisplay) {
    FIELD(m_gameRules);
    FIELD(m_scoreText).Required();
    FIELD(m_gameTimerText);
    FIELD(m_gameTimerLabel);
    FIELD(m_startCountdownText).Required();
    FIELD(m_gameProgressBar);
    FIELD(m_inGameDisplay).Required();
    FIELD(m_preGameDisplay);
    FIELD(m_pauseDisplay);
    FIELD(m_remainingTime);
    FIELD(m_elapsedTime);
    FIELD(m_animator);
    FIELD(m_countDownDelay);
    FIELD(m_countDownSound);
    FIELD(m_startSound);
    FIELD(m_countDown);
    FIELD(m_countDownInterval);
    FIELD(m_doLowOnTimeAnimation);
    FIELD(m_lowOnTimeStartTime);
    FIELD(m_lowOnTimeInterval);
    FIELD(m_lowOnTimeAnimations);
    FIELD(m_lowOnTimeSound);
    FIELD(m_progressLerpSpeed);
}

void UIGameDisplay::Check(Faults& faults) const {
    if (m_doLowOnTimeAnimation && !(m_lowOnTimeAnimations && m_lowOnTimeSound))
        faults.emplace_back("the low-time cue needs m_lowOnTimeAnimations and m_lowOnTimeSound");
}

void UIGameDisplay::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &UIGameDisplay::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &UIGameDisplay::OnGameOver);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &UIGameDisplay::OnGamePaused);
    Fruit::OnFruitLaunched->Subscribe(this, &UIGameDisplay::OnFruitLaunched);
}

void UIGameDisplay::OnDisable() {
    // Leaves the board on its pre-game group, whatever state the game was in.
    ShowGroups(false, true);
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &UIGameDisplay::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &UIGameDisplay::OnGameOver);
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &UIGameDisplay::OnGamePaused);
    Fruit::OnFruitLaunched->Unsubscribe(this, &UIGameDisplay::OnFruitLaunched);
}

void UIGameDisplay::OnFrame() {
    // The bar only ever rises here. OnGameStart is what sets it back to empty.
    if (!m_gameProgressBar || m_currentlyDisplayedProgress >= m_currentProgress) return;
    // The minimum stops the last step from overshooting. At 0.2 a second, a rise from 0 to 0.25
    // takes 1.25 seconds.
    m_currentlyDisplayedProgress =
        std::min(m_currentlyDisplayedProgress + m_progressLerpSpeed * Time::Delta(), m_currentProgress);
    m_gameProgressBar->SetFillAmount(m_currentlyDisplayedProgress);
}

Routine UIGameDisplay::DoCountDown(Callback<> onCountDownOver) {
    ShowGroups(false, false);
    // Hidden during the delay, so that the text of an earlier countdown doesn't show before the
    // first number.
    m_startCountdownText->Owner().SetActive(false);
    SetOpen(true);
    if (m_countDownDelay > 0) co_await Seconds(m_countDownDelay);

    m_startCountdownText->Owner().SetActive(true);
    // The hold is tested ahead of each number, not during its interval. With 3 steps it shows 3, 2
    // and 1, and with 0 it goes straight to the start sound.
    for (int number = m_countDown; number > 0; --number) {
        while (IsCountDownHeld()) co_await EndOfFrame();
        m_startCountdownText->SetText(std::to_string(number));
        Screens::Play(m_countDownSound, Owner().Position());
        OnCountDown.Raise(number);
        co_await Seconds(m_countDownInterval);
    }

    m_startCountdownText->Owner().SetActive(false);
    // SetOpen enables the animator again when the board has to close.
    if (m_animator) m_animator->SetEnabled(false);
    Screens::Play(m_startSound, Owner().Position());
    onCountDownOver();
}

void UIGameDisplay::UpdateGameTimer(int seconds) {
    // The exchange stores the new value and returns the old one, so repeated calls within a second
    // do nothing, and the cue is considered once per change. Without a timer text there is no cue
    // either.
    if (std::exchange(m_lastGameTimerSeconds, seconds) == seconds || !m_gameTimerText) return;
    CueIfLowOnTime(seconds);
    m_gameTimerText->SetText(Utils::GetTimerString(seconds));
}

// Each cue lowers the next threshold by one interval. With a start time of 10 and an interval of
// 5, it sounds at 10, 5 and 0. With an interval of 0 the threshold stays at 10, and every new
// second from there on gives a cue.
void UIGameDisplay::CueIfLowOnTime(int seconds) {
    if (!m_doLowOnTimeAnimation || !m_gameRules || m_gameRules->m_timer <= 0) return;
    if (static_cast<float>(seconds) > std::min(m_lowOnTimeStartTime, m_nextLowOnTimeStep)) return;
    Screens::Play(m_lowOnTimeSound, Owner().Position());
    for (const Ref<AuthoredTween>& tween : m_lowOnTimeTweens) tween->Restart();
    m_nextLowOnTimeStep -= m_lowOnTimeInterval;
}

void UIGameDisplay::UpdateScore(int score) { m_scoreText->SetText(std::to_string(score)); }

void UIGameDisplay::UpdateGameProgress() {
    // Where no fruit was announced, the first one fills the bar.
    m_currentProgress = Clamp01(static_cast<float>(m_fruitLaunched) / static_cast<float>(std::max(m_totalFruit, 1)));
}

void UIGameDisplay::OnGameStart(const GameEventGameStart& event) {
    m_nextLowOnTimeStep = m_lowOnTimeStartTime;
    if (m_lowOnTimeAnimations) m_lowOnTimeTweens = m_lowOnTimeAnimations->GetComponents<AuthoredTween>();
    if (IsOfOtherRules(event)) return;

    // Without a wave manager the total is 0, which UpdateGameProgress treats as 1.
    m_totalFruit = event.WaveManager ? event.WaveManager->TotalFruitToSpawn() : 0;
    m_currentlyDisplayedProgress = 0;
    m_fruitLaunched = 0;
    m_lastGameTimerSeconds = 0;
    if (m_gameProgressBar) m_gameProgressBar->SetFillAmount(0);
    ShowGroups(true, false);
    Screens::SetText(m_gameTimerLabel,
                     (event.Level && event.Level->IsTimed() ? m_remainingTime : m_elapsedTime).Text());
    // Brings the target back to 0 as well, or OnFrame would fill the bar towards the last game's
    // progress.
    UpdateGameProgress();
}

void UIGameDisplay::OnGamePaused(const GameEventGamePaused& event) {
    if (!m_pauseDisplay || IsOfOtherRules(event)) return;
    // The panel chooses its face before it is made visible. On resuming, this call does nothing
    // and the next two lines switch the displays.
    m_pauseDisplay->Pause(event.m_isPaused);
    m_pauseDisplay->Owner().SetActive(event.m_isPaused);
    m_inGameDisplay->SetActive(!event.m_isPaused);
}

void UIGameDisplay::OnGameOver(const GameEventGameOver& event) {
    if (IsOfOtherRules(event)) return;
    // The game may end with a number still on show.
    m_startCountdownText->Owner().SetActive(false);
    if (m_animator) return SetOpen(false);
    // After a restart both groups stay hidden. Any other reason brings back the pre-game group.
    ShowGroups(false, event.m_gameOverReason != GameOverReason::Restart);
}

void UIGameDisplay::OnFruitLaunched() {
    ++m_fruitLaunched;
    UpdateGameProgress();
}

// A board without rules of its own accepts every game.
bool UIGameDisplay::IsOfOtherRules(const GameEvent& event) const {
    return m_gameRules && event.GameRules != m_gameRules;
}

void UIGameDisplay::ShowGroups(bool inGame, bool preGame) {
    Screens::SetActive(m_inGameDisplay, inGame);
    Screens::SetActive(m_preGameDisplay, preGame);
}

void UIGameDisplay::SetOpen(bool open) {
    if (!m_animator) return;
    // DoCountDown leaves the animator disabled, and it has to run again to act on the new value.
    m_animator->SetEnabled(true);
    m_animator->SetBool(AnimatorStringIds::Open, open);
}

}  // namespace orvex
