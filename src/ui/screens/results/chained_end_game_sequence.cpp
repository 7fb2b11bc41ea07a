/*
 * Fills in the results texts and plays the timed items that close a game. SetupScore has to run
 * before PlayEnding, because it stores whether the score is a new best and PlayEnding branches on
 * that. The routines await one another, so each wait holds back the steps after it. A cut-off
 * hides this class's items without their waits.
 */
#include "ui/screens/results/chained_end_game_sequence.h"

#include "core/pools/object_pool.h"
#include "engine/text/text_graphic.h"
#include "game/levels/level.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {

DESCRIBE_TYPE(ChainedEndGameSequence::SequenceItem) {
    FIELD(m_waitTimeBefore);
    FIELD(m_itemObject);
    FIELD(m_waitTimeAfter);
}

Routine ChainedEndGameSequence::SequenceItem::Enable() const {
    if (m_waitTimeBefore > 0) co_await Seconds(m_waitTimeBefore);
    Screens::SetActive(m_itemObject, true);
}

Routine ChainedEndGameSequence::SequenceItem::Disable() const {
    if (m_waitTimeAfter > 0) co_await Seconds(m_waitTimeAfter);
    DisableImmediate();
}

Routine ChainedEndGameSequence::SequenceItem::Play() const {
    co_await Enable();
    co_await Disable();
}

void ChainedEndGameSequence::SequenceItem::DisableImmediate() const { Screens::SetActive(m_itemObject, false); }

DESCRIBE_TYPE(ChainedEndGameSequence::SpawnPooledObject) {
    FIELD(m_waitTimeBefore);
    FIELD(m_template);
    FIELD(m_parent);
}

Routine ChainedEndGameSequence::SpawnPooledObject::Execute() const {
    // A step without a template ends before its wait and so takes no time.
    if (!m_template) co_return;
    if (m_waitTimeBefore > 0) co_await Seconds(m_waitTimeBefore);
    const Ref<PooledObject> instance = ObjectPool::GetObject(m_template);
    // The local pose is kept, so the object's place in the world now follows from the parent.
    if (instance && m_parent) instance->Owner().SetParent(m_parent, Keep::LocalPose);
}

DESCRIBE_TYPE(ChainedEndGameSequence) {
    FIELD(m_highScoreTexts);
    FIELD(m_scoreTexts);
    FIELD(m_gradeTexts);
    FIELD(m_rewardTexts);
    FIELD(m_start);
    FIELD(m_branchBBestScore);
    FIELD(m_branchBLeaderboard);
    FIELD(m_end);
}

void ChainedEndGameSequence::SetupScore(const GameOverInfo& info) {
    // The record already holds this game's score.
    const GameLevelsPlayerDataObject::LevelData* record = info.m_level->Record();
    // The previous score is used because the record already includes this game and could never be
    // beaten by it. Equalling the old best, say 500 against 500, is not a new best.
    m_isNewBest = info.m_score > info.m_previousScore;
    Screens::SetTexts(m_highScoreTexts, std::to_string(record ? record->m_highScore : 0));
    Screens::SetTexts(m_scoreTexts, std::to_string(info.m_score));
    Screens::SetTexts(m_gradeTexts, info.m_grade);
    Screens::SetTexts(m_rewardTexts, fmt::format("+{}", info.m_rewardInfo.TotalReward()));
}

Routine ChainedEndGameSequence::PlayEnding(const SequenceItem* ordinaryBranch) {
    if (m_isNewBest) {
        co_await m_branchBBestScore.Enable();
        if (!IsAgeRestricted()) co_await m_branchBLeaderboard.Enable();
        // Nothing is hidden until both items have been through their turn to show, so the two can
        // be up together. With closing waits of 2 and 1 seconds, the best score goes after 2 and
        // the leaderboard after 3.
        co_await m_branchBBestScore.Disable();
        co_await m_branchBLeaderboard.Disable();
    } else {
        co_await ordinaryBranch->Play();
    }
    co_await m_end.Play();
}

void ChainedEndGameSequence::OnSequenceCutOff() {
    // An item passed to PlayEnding as the ordinary branch is not in this list, as this class keeps
    // no pointer to it.
    for (const SequenceItem* item : {&m_start, &m_branchBBestScore, &m_branchBLeaderboard, &m_end})
        item->DisableImmediate();
}

}  // namespace orvex
