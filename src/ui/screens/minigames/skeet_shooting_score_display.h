#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace orvex {

class EnvironmentHit;
class WaveManagerMinigame;

/// The board of the shooting mini-game, which also offers the target that starts a run. The game's events drive it.
class SkeetShootingScoreDisplay : public Component {
    DECLARE_TYPE(SkeetShootingScoreDisplay, Component);

public:
    void GameStarted();
    void GameOver() { StartRoutine(ResetAfterDelay()); }
    /// Does not offer the target again.
    void GameAborted();
    void ActivateTargetIfPossible();

private:
    void OnStart() override { ShowBestScore(); }
    void IncrementScore();
    void ShowBestScore();
    Routine ResetAfterDelay();

    Ref<TextGraphic> m_bestScoreText;
    Ref<TextGraphic> m_currentScoreText;
    Ref<Animator> m_targetAnimator;
    Ref<EnvironmentHit> m_targetEnvironmentHit;
    Ref<WaveManagerMinigame> m_waveManagerMinigame;
    float m_gameOverDelay = 0;  ///< Seconds for which the last score stays up.

    int m_currentScore = 0;
    bool m_inGame = false;
};

}  // namespace orvex
