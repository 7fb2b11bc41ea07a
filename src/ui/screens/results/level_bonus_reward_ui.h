#pragma once

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
class TextGraphic;
}  // namespace engine

namespace orvex {

class UIScoreBonus;

/// A badge that rides along a bonus row's bar, counting up the currency that the bonus pays.
class LevelBonusRewardUI : public Component {
    DECLARE_TYPE(LevelBonusRewardUI, Component);

public:
    /// Calls back when the bar has filled.
    void Init(UIScoreBonus& scoreBonusUI, int rewardAmount, Callback<> onComplete);

private:
    Routine Ride(Ref<UIScoreBonus> row, int rewardAmount, Callback<> onComplete);
    void Show(float barFill, int amount);

    Ref<Object> m_visualsHolder;
    Ref<TextGraphic> m_rewardText;
    RangedFloat m_minMaxPositions;  ///< Its local x at an empty bar and at a full one.
    Ref<AuthoredTween> m_completeAnimation;
    Ref<AuthoredTween> m_completeTextAnimation;
};

}  // namespace orvex
