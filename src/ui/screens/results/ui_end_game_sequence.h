#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/manager/game_over_info.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class ISound;
class LevelRewardUIManager;
class LODCanvas;
class UIScoreBonus;

/// An arena's results: the end bonuses one after the other, the final score, the grade and the reward. It also carries
/// the controls that leave the results.
class UIEndGameSequence : public Component {
    DECLARE_TYPE(UIEndGameSequence, Component);

public:
    /// Activates the screen and plays the results; under an inactive parent, as soon as it is enabled. `onComplete`
    /// gets true at the last step, or false if the screen is disabled before that.
    void StartSequence(const GameOverInfo& gameOverInfo, Callback<bool> onComplete);
    /// Ends the routine at once and shows the controls, without calling back.
    void StopSequence();

    void BackToMenu();
    void Replay();
    void NextLevel();
    /// After the last screen, it goes on to the next level.
    void NextScreen();
    void ShowCurrentScreen();
    /// Returns the rows to the cache.
    void ResetBonuses();
    virtual void OnLocalize();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual Routine DoSequence(GameOverInfo info, Callback<bool> onComplete);
    /// The routine has been stopped, or the screen disabled: undo what it may have left behind.
    virtual void OnSequenceCutOff() {}

    /// Such an account is shown no leaderboard.
    static bool IsAgeRestricted();
    /// The first step of every routine: keeps the result and its callback, and hides the controls.
    void BeginResult(const GameOverInfo& info, Callback<bool> onComplete);
    /// Calls back, once.
    void Complete(bool ranToItsEnd);
    void SetPostSequenceObjectsActive(bool active);
    /// Appends a row whose content is still hidden.
    UIScoreBonus& AddBonusRow(const ScoreBonus::BonusData& data);

    Ref<LevelRewardUIManager> m_rewardUIManager;  ///< Optional.
    Ref<ISound> m_scoreBonusSound;
    float m_waitTimeAfterBarFill = 0.2f;
    std::vector<Ref<UIScoreBonus>> m_activeBonuses;  ///< In display order.

private:
    struct DeferredStart {
        GameOverInfo info;
        Callback<bool> onComplete;
    };

    Routine RevealBonuses(Vec3 soundPosition);

    std::vector<Ref<LODCanvas>> m_endGameScreens;  ///< An age-restricted account never sees the last of several.
    Ref<UIScoreBonus> m_scoreBonusTemplate;
    Ref<Object> m_bonusParent;
    Ref<Object> m_finalScore;
    Ref<TextGraphic> m_finalScoreText;
    std::vector<Ref<TextGraphic>> m_finalScoreTexts;
    std::vector<Ref<TextGraphic>> m_levelNameTexts;
    std::vector<Ref<Object>> m_enablePostSequence;
    Ref<TextGraphic> m_gradeText;
    LocalisedString m_slicedFruitString;  ///< {0} is the fruit sliced, {1} the fruit spawned.
    Ref<TextGraphic> m_fruitSlicedText;
    EventList<> m_onScreenSwitched;
    float m_gradeRevealWaitTime = 1.15f;
    float m_animDelay = 1;

    GameOverInfo m_gameOverInfo;
    Callback<bool> m_onComplete;
    std::vector<Ref<UIScoreBonus>> m_cachedBonuses;
    int m_currentScreenIndex = 0;
    RoutineHandle m_sequence;
    std::optional<DeferredStart> m_deferredStart;
};

}  // namespace orvex
