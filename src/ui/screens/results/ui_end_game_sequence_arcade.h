#pragma once

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/tween/tween.h"
#include "ui/screens/results/chained_end_game_sequence.h"

namespace orvex {

/// The results of an arcade game: time up, the end bonuses counted into the total, then the score or the new best.
/// It holds all of the rig's blocks while it plays.
class UIEndGameSequenceArcade : public ChainedEndGameSequence {
    DECLARE_TYPE(UIEndGameSequenceArcade, ChainedEndGameSequence);

private:
    Routine DoSequence(GameOverInfo info, Callback<bool> onComplete) override;
    void OnSequenceCutOff() override;
    void SetupScore(const GameOverInfo& info) override;

    Routine BonusSequence(GameOverInfo info);
    void CountTotal(int from, int to);

    /// By row, from the top. They repeat if there are more rows.
    std::vector<Color> m_bonusColors{
        {1, 186 / 255.0f, 0}, {1, 75 / 255.0f, 75 / 255.0f}, {61 / 255.0f, 181 / 255.0f, 1}};
    SequenceItem m_timeUp;
    SequenceItem m_bonusBoardSequence;
    SequenceItem m_branchAScore;
    Ref<TextGraphic> m_totalBonusText;
    Ref<ISound> m_scoreTickSound;  ///< Optional.

    Tween m_easing;
    SoundHandle m_ticking;
};

}  // namespace orvex
