/*
 * Shows the selected level's best score, best time, time to beat and grade rewards, and scrolls
 * the list to its row. Level events and ScrollToSelected both lead to SetSelectedLevel, which
 * stores the level and then refreshes the details through UpdateUI. The other refreshes, on
 * enable, on new save data and on a language change, redraw the stored level and do nothing until
 * there is one.
 */
#include "ui/screens/level_select/ui_level_select.h"

#include <cmath>

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "core/types/animator_string_ids.h"
#include "core/utility/time_utils.h"
#include "engine/animation/animator/animator.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "game/scoring/bonuses/archery_bonuses.h"
#include "progression/currency/level_reward_config.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/kit/ui_grade_reward.h"
#include "ui/kit/ui_layout_enabler.h"
#include "ui/screens/grade_rewards.h"
#include "ui/screens/level_select/ui_level.h"
#include "ui/screens/level_select/ui_setlist_group.h"

namespace orvex {
namespace {

/// Lets the layout run for that many seconds.
void LayOutFor(const Ref<UILayoutEnabler>& enabler, float seconds) {
    if (!enabler) return;
    enabler->SetLayoutGroupEnable(true, 0);
    enabler->SetLayoutGroupEnable(false, seconds);
}

}  // namespace

// m_gradeRewardTemplate is not marked as required, but it must be set wherever m_gradeContainer
// is, as it is then used without a test.
DESCRIBE_TYPE(UILevelSelect) {
    FIELD(m_levelGameMode);
    FIELD(m_bestScoreText).Required();
    FIELD(m_bestTimeText).Required();
    FIELD(m_playerDetailLayoutEnabler);
    FIELD(m_referenceTimeText).Required();
    FIELD(m_levelTitleText).Required();
    FIELD(m_levelSelectScroller).Required();
    FIELD(m_timeBonusObject).Required();
    FIELD(m_setlistGroup).Required();
    FIELD(m_notAvailableString);
    FIELD(m_physicsPlayButtonAnimator);
    FIELD(m_refreshAnimation);
    FIELD(m_gradeRewardTemplate);
    FIELD(m_gradeContainer);
    FIELD(m_gradeLayoutEnabler);
    OPERATION(UpdateUI);
    OPERATION(ScrollToSelected);
    OPERATION(PlayGame);
}

void UILevelSelect::OnCreate() {
    GameEvent::AddEventTypeCallback<GameEventLevelSelected>(this, &UILevelSelect::OnLevelSelected);
    Localisation::OnLocalize->Subscribe(this, &UILevelSelect::OnLocalize);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<GameLevelsPlayerDataObject>(
        this, &UILevelSelect::ShowRecord);
}

void UILevelSelect::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventLevelSelected>(this, &UILevelSelect::OnLevelSelected);
}

Routine UILevelSelect::OpenAtSelection() {
    // Gives components that start in the same frame time to do so before the list is searched and
    // scrolled.
    co_await NextFrame();
    ScrollToSelected();
}

void UILevelSelect::OnLocalize() {
    if (m_selectedLevel) UpdateLevelText();
}

void UILevelSelect::OnLevelSelected(const GameEventLevelSelected& event) {
    if (!event.GameMode || event.GameMode->m_isSingleLevel || event.GameMode != m_levelGameMode) return;
    // Has to be worked out before SetSelectedLevel overwrites m_selectedLevel; afterwards the two
    // would be equal.
    const bool isChange = event.SelectedLevel != m_selectedLevel;
    SetSelectedLevel(event.SelectedLevel, event.GameMode);
    if (!isChange || !m_refreshAnimation) return;
    m_refreshAnimation->SetActive(false);
    m_refreshAnimation->SetActive(true);
}

void UILevelSelect::SetSelectedLevel(const Ref<Level>& level, const Ref<GameMode>& gameMode) {
    // Without a mode of its own, the board takes a level of any mode here.
    if (m_levelGameMode && gameMode != m_levelGameMode) return;
    m_selectedLevel = level;
    // A level without a row in the list is still stored and shown; only the scroll is left out.
    if (const Ref<UILevel> row = m_setlistGroup->GetUiLevel(level))
        m_levelSelectScroller->ScrollToChild(RectTransform::Of(row->Owner()));
    if (m_gradeContainer) ShowGradeRewards(gameMode);
    UpdateUI();
}

void UILevelSelect::ShowGradeRewards(const Ref<GameMode>& gameMode) {
    // The level's own config goes before the mode's. The level must not be null, nor may the mode
    // be where the level has no config.
    const Ref<LevelRewardConfig> config =
        m_selectedLevel->m_rewardConfig ? m_selectedLevel->m_rewardConfig : gameMode->m_rewardConfig;
    m_gradeContainer->SetActive(static_cast<bool>(config));
    if (!config) return;
    ListGradeRewards(*config, *m_gradeRewardTemplate, *m_gradeContainer);
    LayOutFor(m_gradeLayoutEnabler, 0.3f);
}

void UILevelSelect::UpdateUI() {
    if (!m_selectedLevel) return;
    ShowRecord();
    UpdateLevelText();
    ShowReferenceTime();
    if (m_physicsPlayButtonAnimator) m_physicsPlayButtonAnimator->SetTrigger(AnimatorStringIds::Refresh);
    LayOutFor(m_playerDetailLayoutEnabler, 0.1f);
}

void UILevelSelect::ShowRecord() {
    if (!m_selectedLevel) return;
    const GameLevelsPlayerDataObject::LevelData* record = m_selectedLevel->Record();
    // A high score of -1 counts as no score, so such a record shows the unavailable text for the
    // score but still its time. A score of 0 is shown as it is.
    m_bestScoreText->SetText(record && record->m_highScore != -1 ? std::to_string(record->m_highScore)
                                                                 : m_notAvailableString.Text());
    m_bestTimeText->SetText(record ? Utils::GetTimerString(record->m_bestTime) : m_notAvailableString.Text());
}

void UILevelSelect::ShowReferenceTime() {
    const ScoreBonusTime* timeBonus = nullptr;
    for (const auto& bonus : m_selectedLevel->m_endGameBonuses)
        if (!timeBonus) timeBonus = dynamic_cast<const ScoreBonusTime*>(bonus.get());
    m_timeBonusObject->SetActive(timeBonus != nullptr);
    if (!timeBonus) return;
    // A time to beat in whole seconds reads as the boards' clocks do; hundredths only where it has them.
    const float target = timeBonus->m_timeRange.m_min;
    const bool isWhole = std::trunc(target) == target;
    // The argument's type picks the overload: 90 goes in as an int, 90.5 as a float.
    m_referenceTimeText->SetText(isWhole ? Utils::GetTimerString(static_cast<int>(target))
                                         : Utils::GetTimerString(target));
}

void UILevelSelect::UpdateLevelText() { m_levelTitleText->SetText(m_selectedLevel->m_displayName.Text()); }

void UILevelSelect::ScrollToSelected() {
    const Ref<GameManager> game = GameManager::CurrentGame.Get();
    // The level is tested here because SetSelectedLevel passes it on to code that uses it
    // unchecked.
    if (game && game->CurrentlySelectedLevel())
        SetSelectedLevel(game->CurrentlySelectedLevel(), game->CurrentGameMode());
}

void UILevelSelect::PlayGame() { GameManager::CurrentGame->PlayGame(); }

}  // namespace orvex
