/*
 * Moves a badge along a bonus row's bar and counts its reward up in step with the fill. One
 * routine waits for the bar to start, redraws the badge each frame until the bar is done, then
 * plays the closing animations and calls back.
 */
#include "ui/screens/results/level_bonus_reward_ui.h"

#include "engine/animation/tween/authored_tween.h"
#include "engine/text/text_graphic.h"
#include "ui/screens/results/ui_score_bonus.h"

namespace orvex {

DESCRIBE_TYPE(LevelBonusRewardUI) {
    FIELD(m_visualsHolder).Required();
    FIELD(m_rewardText).Required();
    FIELD(m_minMaxPositions);
    FIELD(m_completeAnimation).Required();
    FIELD(m_completeTextAnimation).Required();
}

void LevelBonusRewardUI::Init(UIScoreBonus& scoreBonusUI, int rewardAmount, Callback<> onComplete) {
    StartRoutine(Ride(scoreBonusUI, rewardAmount, std::move(onComplete)));
}

Routine LevelBonusRewardUI::Ride(Ref<UIScoreBonus> row, int rewardAmount, Callback<> onComplete) {
    Show(0, 0);
    co_await row->WaitForBarFillStart();
    m_visualsHolder->SetActive(true);
    while (!row->HasDoneFill()) {
        const float fill = row->ShownFillAmount();
        // The amount follows the share of this row's own target, while the position follows the
        // raw fill. At 0.4 of a target of 0.8 the share is 0.5, and a reward of 25 shows 12.5
        // rounded up to 13.
        const float share = fill > 0 ? Clamp01(fill / row->FillAmount()) : 0;
        Show(fill, static_cast<int>(std::ceil(share * static_cast<float>(rewardAmount))));
        co_await EndOfFrame();
    }
    // The loop can end without having drawn the final fill, so the exact reward is written here.
    Show(row->ShownFillAmount(), rewardAmount);
    m_completeAnimation->Play();
    m_completeTextAnimation->Play();
    onComplete();
}

void LevelBonusRewardUI::Show(float barFill, int amount) {
    Vec3 position = Owner().LocalPosition();
    position.x = m_minMaxPositions.GetLerp(barFill);
    Owner().SetLocalPosition(position);
    m_rewardText->SetText("+" + std::to_string(amount));
}

}  // namespace orvex
