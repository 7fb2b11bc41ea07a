#pragma once

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace orvex {

class GameEventLevelSelected;
class GameMode;
class Level;
class ScrollRectScroller;
class UIGradeReward;
class UILayoutEnabler;
class UISetlistGroup;

/// The details of the selected level, and the button that plays it. The selection itself is the game manager's.
class UILevelSelect : public Component {
    DECLARE_TYPE(UILevelSelect, Component);

public:
    /// Shows the level and scrolls the list to it, unless it is of another mode than this board's.
    void SetSelectedLevel(const Ref<Level>& level, const Ref<GameMode>& gameMode);
    void UpdateUI();
    void UpdateLevelText();
    /// To the current game's level.
    void ScrollToSelected();
    void PlayGame();

private:
    void OnCreate() override;
    void OnEnable() override { UpdateUI(); }
    void OnStart() override { StartRoutine(OpenAtSelection()); }
    void OnDestroy() override;
    void OnLocalize();
    void OnLevelSelected(const GameEventLevelSelected& event);

    Routine OpenAtSelection();
    void ShowRecord();
    void ShowReferenceTime();
    void ShowGradeRewards(const Ref<GameMode>& gameMode);

    Ref<GameMode> m_levelGameMode;
    Ref<TextGraphic> m_bestScoreText;
    Ref<TextGraphic> m_bestTimeText;
    Ref<UILayoutEnabler> m_playerDetailLayoutEnabler;
    Ref<TextGraphic> m_referenceTimeText;
    Ref<TextGraphic> m_levelTitleText;
    Ref<ScrollRectScroller> m_levelSelectScroller;
    Ref<Object> m_timeBonusObject;
    Ref<UISetlistGroup> m_setlistGroup;
    LocalisedString m_notAvailableString;
    Ref<Animator> m_physicsPlayButtonAnimator;
    Ref<Object> m_refreshAnimation;  ///< Switched off and on when the selection changes.
    Ref<UIGradeReward> m_gradeRewardTemplate;
    Ref<Object> m_gradeContainer;
    Ref<UILayoutEnabler> m_gradeLayoutEnabler;

    Ref<Level> m_selectedLevel;
};

}  // namespace orvex
