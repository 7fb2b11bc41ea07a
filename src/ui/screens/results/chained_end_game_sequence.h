#pragma once

#include "ui/screens/results/ui_end_game_sequence.h"

namespace orvex {

class PooledObject;

/// Results that are a timed chain of authored items, and take another branch for a new best score.
class ChainedEndGameSequence : public UIEndGameSequence {
    DECLARE_TYPE(ChainedEndGameSequence, UIEndGameSequence);

public:
    /// An object that is shown after one wait and hidden after another. Its routines must not outlive it.
    struct SequenceItem {
        DECLARE_RECORD(SequenceItem);

        Routine Enable() const;
        Routine Disable() const;
        /// One and then the other.
        Routine Play() const;
        void DisableImmediate() const;

        float m_waitTimeBefore = 0;
        Ref<Object> m_itemObject;  ///< Optional.
        float m_waitTimeAfter = 0;
    };

    /// A step that takes an object from its pool.
    struct SpawnPooledObject {
        DECLARE_RECORD(SpawnPooledObject);

        Routine Execute() const;

        float m_waitTimeBefore = 0;
        Ref<PooledObject> m_template;
        Ref<Object> m_parent;  ///< Optional.
    };

protected:
    void OnSequenceCutOff() override;

    virtual void SetupScore(const GameOverInfo& info);
    /// The branch for a new best or else `ordinaryBranch`, and then the last item.
    Routine PlayEnding(const SequenceItem* ordinaryBranch);

    SequenceItem m_start;

private:
    std::vector<Ref<TextGraphic>> m_highScoreTexts;
    std::vector<Ref<TextGraphic>> m_scoreTexts;
    std::vector<Ref<TextGraphic>> m_gradeTexts;
    std::vector<Ref<TextGraphic>> m_rewardTexts;  ///< For the currency that the game has paid.
    SequenceItem m_branchBBestScore;
    SequenceItem m_branchBLeaderboard;
    SequenceItem m_end;

    bool m_isNewBest = false;
};

}  // namespace orvex
