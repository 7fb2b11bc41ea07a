/*
 * Counts sliced fruit as the score of a run and resets the board when the run ends. GameStarted
 * subscribes to the shared slice event and GameAborted undoes that. GameOver waits, then goes
 * through GameAborted, refreshes the best score and offers the target again.
 */
#include "ui/screens/minigames/skeet_shooting_score_display.h"

#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/text/text_graphic.h"
#include "game/waves/wave_manager_minigame.h"
#include "game/world/world_interaction.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/surfaces/environment_hit.h"

namespace orvex {

DESCRIBE_TYPE(SkeetShootingScoreDisplay) {
    FIELD(m_bestScoreText).Required();
    FIELD(m_currentScoreText).Required();
    FIELD(m_targetAnimator).Required();
    FIELD(m_targetEnvironmentHit).Required();
    FIELD(m_waveManagerMinigame).Required();
    FIELD(m_gameOverDelay);
    OPERATION(GameStarted);
    OPERATION(GameOver);
    OPERATION(GameAborted);
    OPERATION(ActivateTargetIfPossible);
}

void SkeetShootingScoreDisplay::ShowBestScore() {
    // Without a record the text keeps what it already shows.
    if (const auto* record = WorldInteraction::Record(m_waveManagerMinigame->InteractionId())) {
        m_bestScoreText->SetText(std::to_string(record->m_highScore));
    }
}

void SkeetShootingScoreDisplay::GameStarted() {
    m_inGame = true;
    // Unsubscribing first means that two starts with no end between them still leave one
    // subscription; with two, each slice would count double.
    Fruit::OnFruitSliced->Unsubscribe(this, &Self::IncrementScore);
    Fruit::OnFruitSliced->Subscribe(this, &Self::IncrementScore);
    m_currentScore = 0;
    m_currentScoreText->SetText("0");
}

void SkeetShootingScoreDisplay::IncrementScore() { m_currentScoreText->SetText(std::to_string(++m_currentScore)); }

Routine SkeetShootingScoreDisplay::ResetAfterDelay() {
    co_await Seconds(m_gameOverDelay);
    // This has to come first, because it clears m_inGame and ActivateTargetIfPossible does nothing
    // while that is set.
    GameAborted();
    ShowBestScore();
    ActivateTargetIfPossible();
}

void SkeetShootingScoreDisplay::GameAborted() {
    Fruit::OnFruitSliced->Unsubscribe(this, &Self::IncrementScore);
    m_currentScore = 0;
    m_currentScoreText->SetText("");
    m_inGame = false;
}

void SkeetShootingScoreDisplay::ActivateTargetIfPossible() {
    if (m_inGame) return;
    m_targetEnvironmentHit->SetReactionsEnabled(true);
    m_targetAnimator->SetTrigger(AnimatorStringIds::Activate);
}

}  // namespace orvex
