/*
 * Plays the start item, then the ending with the game-over branch, and reports completion last; a
 * cut-off runs the base cleanup before disabling that branch at once.
 */
#include "ui/screens/results/ui_end_game_sequence_classic.h"

namespace orvex {

DESCRIBE_TYPE(UIEndGameSequenceClassic) { FIELD(m_branchAGameOver); }

Routine UIEndGameSequenceClassic::DoSequence(GameOverInfo info, Callback<bool> onComplete) {
    BeginResult(info, std::move(onComplete));
    SetupScore(info);
    co_await m_start.Play();
    co_await PlayEnding(&m_branchAGameOver);
    Complete(true);
}

void UIEndGameSequenceClassic::OnSequenceCutOff() {
    ChainedEndGameSequence::OnSequenceCutOff();
    m_branchAGameOver.DisableImmediate();
}

}  // namespace orvex
