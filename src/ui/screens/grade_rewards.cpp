/*
 * Rebuilds a list of reward rows from the configuration, in its order.
 */
#include "ui/screens/grade_rewards.h"

#include "engine/text/text_panel_label.h"
#include "progression/currency/level_reward_config.h"
#include "ui/kit/ui_grade_reward.h"

namespace orvex {

// The children must go immediately, since the loop waits for the count to reach 0. The template
// can't be one of them, as it is copied afterwards.
void ListGradeRewards(const LevelRewardConfig& config, const UIGradeReward& rowTemplate, Object& container) {
    while (container.ChildCount() > 0) DestroyImmediate(container.Child(container.ChildCount() - 1));
    for (const LevelRewardConfig::RewardGrade& reward : config.m_rewardGrades) {
        if (!reward.m_show) continue;
        const UIGradeReward& row = Instantiate(rowTemplate, &container);
        row.m_grade->SetText(reward.m_grade);
        row.m_amount->SetText(std::to_string(reward.m_rewardAmount));
    }
}

}  // namespace orvex
