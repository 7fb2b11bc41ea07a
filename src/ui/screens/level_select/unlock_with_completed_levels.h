#pragma once

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/animation/animator/animator_id.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace orvex {

class GameMode;
class UIProgressBar;
class Unlockable;

/// A sign before something that opens once enough levels of a mode are complete. It does the unlocking at once, but
/// updates its face only when its `LODCanvas` has come on and the player is near.
class UnlockWithCompletedLevels : public Component {
    DECLARE_TYPE(UnlockWithCompletedLevels, Component);

public:
    bool IsCompleted() const;
    void Unlock();
    void UnlockIfConditionMet();

    void SetVisuals(bool progress, bool completed, bool unlocked);
    void SetVisualsToUnlocked();
    /// Also marks the unlock as seen.
    void ShowFirstTimeUnlockVisuals();
    void SetVisualsToCompleted() { SetVisuals(false, true, false); }
    void SetVisualsToInProgress();
    void UpdateProgressText();
    void OnLocalize() { UpdateProgressText(); }
    void OnLODCanvasStateChanged(bool active);

private:
    void OnCreate() override;
    void OnFrame() override;

    bool IsPlayerNear() const;
    void ShowState();
    /// It also waits until the board's own animation is nearly over.
    Routine DelayBeforeStartingAnimation(AnimatorId trigger, float delay);
    void Animate(AnimatorId trigger);

    Ref<Unlockable> m_unlockableConfig;
    Ref<GameMode> m_gameModeBeingTracked;
    Ref<Object> m_progressPanel;
    Ref<Object> m_completedPanel;
    Ref<Object> m_unlockedPanel;
    Ref<TextGraphic> m_levelsUnlockedProgress;
    LocalisedString m_levelsUnlockedText;  ///< With {current}, {diff} and {max}.
    Ref<UIProgressBar> m_progressBar;
    Ref<Animator> m_boardAnimator;
    float m_playerOutOfRange = 15;  ///< Metres.
    int m_amountOfLevelNeededToUnlock = 0;
    float m_firstUnlockMinAnimationDelay = 1;
    float m_levelPassedMinAnimationDelay = 1;
    bool m_unlockOnCompletion = true;
    bool m_disableWhenUnlocked = false;
    AreaType m_disableOnAreaEnter = AreaType::Unknown;  ///< An unlocked sign goes once this area is unlocked too.

    int m_previousAmountLevelUnlocked = 0;
    bool m_active = false;
    bool m_checkedUnlockStateDuringEnableCycle = false;
};

}  // namespace orvex
