#pragma once

#include "ui/screens/results/chained_end_game_sequence.h"

namespace orvex {

/// The results of a classic game: game over, then the score or the new best.
class UIEndGameSequenceClassic : public ChainedEndGameSequence {
    DECLARE_TYPE(UIEndGameSequenceClassic, ChainedEndGameSequence);

private:
    Routine DoSequence(GameOverInfo info, Callback<bool> onComplete) override;
    void OnSequenceCutOff() override;

    SequenceItem m_branchAGameOver;
};

}  // namespace orvex
