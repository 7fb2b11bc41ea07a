#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class AuthoredTween;
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class GameEvent;
class GameEventGameOver;
class GameEventGamePaused;
class GameEventGameStart;
class GameRules;
class ISound;
class UIPauseMenu;

/// The board that faces the player in an arena: the start countdown, then the score, the timer and how much of the
/// level's fruit has been launched. It only shows the game, and never changes it.
class UIGameDisplay : public Component {
    DECLARE_TYPE(UIGameDisplay, Component);

public:
    /// With each number of the start countdown, as it is shown.
    Event<int> OnCountDown;

    /// For the caller to run on itself. It holds between numbers while the application or the countdown is paused.
    Routine DoCountDown(Callback<> onCountDownOver);
    void UpdateGameTimer(int seconds);
    void UpdateScore(int score);
    void UpdateGameProgress();

    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void OnGameStart(const GameEventGameStart& event);
    void OnGamePaused(const GameEventGamePaused& event);
    void OnGameOver(const GameEventGameOver& event);
    void OnFruitLaunched();

    bool IsOfOtherRules(const GameEvent& event) const;
    void ShowGroups(bool inGame, bool preGame);
    void SetOpen(bool open);
    void CueIfLowOnTime(int seconds);

    Ref<GameRules> m_gameRules;  ///< With them it ignores games of other rules; the low-time cue needs them.
    Ref<TextGraphic> m_scoreText;
    Ref<TextGraphic> m_gameTimerText;
    Ref<TextGraphic> m_gameTimerLabel;
    Ref<TextGraphic> m_startCountdownText;
    Ref<Image> m_gameProgressBar;
    Ref<Object> m_inGameDisplay;
    Ref<Object> m_preGameDisplay;
    Ref<UIPauseMenu> m_pauseDisplay;
    LocalisedString m_remainingTime;
    LocalisedString m_elapsedTime;
    Ref<Animator> m_animator;  ///< With one, its closing animation hides the board at game over.
    float m_countDownDelay = 0;
    Ref<ISound> m_countDownSound;
    Ref<ISound> m_startSound;
    int m_countDown = 3;
    float m_countDownInterval = 1;
    bool m_doLowOnTimeAnimation = false;
    float m_lowOnTimeStartTime = 0;  ///< Seconds remaining.
    float m_lowOnTimeInterval = 0;
    Ref<AuthoredTween> m_lowOnTimeAnimations;  ///< Every tween on its object restarts with each cue.
    Ref<ISound> m_lowOnTimeSound;
    float m_progressLerpSpeed = 0.2f;  ///< Bar lengths a second.

    int m_totalFruit = 0;
    int m_fruitLaunched = 0;
    int m_lastGameTimerSeconds = 0;
    float m_currentlyDisplayedProgress = 0;
    float m_currentProgress = 0;
    float m_nextLowOnTimeStep = 0;
    std::vector<Ref<AuthoredTween>> m_lowOnTimeTweens;
};

}  // namespace orvex
