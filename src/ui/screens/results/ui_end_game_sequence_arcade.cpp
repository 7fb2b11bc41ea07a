/*
 * Runs the arcade results as a fixed chain: start, time up, the bonus board with its rows, then
 * the ending. The total on the board begins without the bonuses and is counted up as each row
 * appears. The player's blocks are held from the first step and released either at the end or in
 * OnSequenceCutOff.
 */
#include "ui/screens/results/ui_end_game_sequence_arcade.h"

#include "audio/sounds/sound.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "player/rig/player.h"
#include "ui/screens/results/ui_score_bonus.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {

DESCRIBE_TYPE(UIEndGameSequenceArcade) {
    FIELD(m_bonusColors).Required();
    FIELD(m_timeUp);
    FIELD(m_bonusBoardSequence);
    FIELD(m_branchAScore);
    FIELD(m_totalBonusText).Required();
    FIELD(m_scoreTickSound);
}

Routine UIEndGameSequenceArcade::DoSequence(GameOverInfo info, Callback<bool> onComplete) {
    Player::IncreaseAllBlocks(this);
    BeginResult(info, std::move(onComplete));
    SetupScore(info);
    co_await m_start.Play();
    co_await m_timeUp.Play();
    co_await m_bonusBoardSequence.Enable();
    co_await BonusSequence(info);
    co_await m_bonusBoardSequence.Disable();
    co_await PlayEnding(&m_branchAScore);
    // Released before the callback runs, so that whatever it starts does not find the player still
    // blocked by this screen.
    Player::DecreaseAllBlocks(this);
    Complete(true);
}

void UIEndGameSequenceArcade::OnSequenceCutOff() {
    ChainedEndGameSequence::OnSequenceCutOff();
    for (const SequenceItem* item : {&m_timeUp, &m_bonusBoardSequence, &m_branchAScore}) item->DisableImmediate();
    m_easing.Kill();
    Player::DecreaseAllBlocks(this);
}

void UIEndGameSequenceArcade::SetupScore(const GameOverInfo& info) {
    ChainedEndGameSequence::SetupScore(info);
    if (GameManager::CurrentGame)
        m_totalBonusText->SetText(std::to_string(GameManager::CurrentGame->RawEndGameScore()));
}

// Rows are added from the last bonus to the first, while their points are taken off the final
// score. With a score of 100 and bonuses of 10, 20 and 30, the rows read 30, 20, 10 and the total
// counts 40, 70, 90, 100. m_bonusColors must not be empty, as its size is the divisor for the
// row's colour.
Routine UIEndGameSequenceArcade::BonusSequence(GameOverInfo info) {
    int total = info.m_score;
    const std::vector<ScoreBonus::BonusData>& bonuses = info.m_bonusCalculationInfo.m_bonusesData;
    for (std::size_t place = 0; place < bonuses.size(); ++place) {
        UIScoreBonus& row = AddBonusRow(bonuses[bonuses.size() - 1 - place]);
        row.Owner().SetActive(true);
        row.SetColor(m_bonusColors[place % m_bonusColors.size()]);
        total -= row.BonusData().m_scoreBonus;
    }

    for (const std::vector<Ref<UIScoreBonus>> rows = m_activeBonuses; const Ref<UIScoreBonus>& row : rows) {
        row->SetContentEnabled(true);
        Screens::Play(m_scoreBonusSound, row->Owner().Position());
        CountTotal(total, total + row->BonusData().m_scoreBonus);
        total += row->BonusData().m_scoreBonus;
        co_await Seconds(m_waitTimeAfterBarFill);
    }
}

// Delay and count together take 0.8 of the wait between rows, so one count is over before the next
// begins: with a wait of 0.2 seconds, it starts at 0.04 and ends at 0.16. Killing the old tween
// first also stops its ticking before m_ticking is reused.
void UIEndGameSequenceArcade::CountTotal(int from, int to) {
    const auto show = [this](int total) { m_totalBonusText->SetText(std::to_string(total)); };
    m_easing.Kill();
    m_easing = Tweens::Int(*this, from, to, 0.6f * m_waitTimeAfterBarFill, show)
                   .SetDelay(0.2f * m_waitTimeAfterBarFill)
                   .OnStart([this] { m_ticking = Screens::Play(m_scoreTickSound, Owner().Position()); })
                   .OnKill([this] { Screens::Stop(m_ticking); });
}

}  // namespace orvex
