#pragma once

#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "game/manager/game_over_info.h"

namespace engine {
class AuthoredTween;
class LayoutElement;
class ParticleSystem;
class TextGraphic;
}  // namespace engine

namespace orvex {

class ISound;
class LevelBonusRewardUI;
class UIGradeReward;
class UIScoreBonus;

/// The currency part of the results. The reward has been paid already: this replays it, adding each share to a total
/// and at last counting the balance up. The results routine makes the first five calls, in their order.
class LevelRewardUIManager : public Component {
    DECLARE_TYPE(LevelRewardUIManager, Component);

public:
    void SetupRewardUISequence(const CurrencyRewardInfo& rewardInfo);
    /// Gives a time or an accuracy row its badge.
    void StartBonusRewardSequence(UIScoreBonus& scoreBonusUI);
    void StartFirstPassPlaySequence();
    void StartGradeBonusSequence();
    void StartFinalRewardUISequence();

    /// Counts the amount into the total, starting after `delay` seconds.
    void UpdateTotalRewardUI(int amount, float delay);
    /// Jumps to the end of the balance's count and of the emphases.
    void StopAllAnimations();
    /// Destroys the badges.
    void Cleanup();

    bool UsePassPlayRewards() const { return m_usePassReward || m_usePlayReward; }

    float m_firstPassPlayRewardDelay = 0;  ///< Seconds, like the other delays and durations.

private:
    void OnDisable() override { Reset(); }

    void Reset();
    Routine RevealFirstPassPlay();
    Routine CountGradeReward();
    void ShowBalance(int balance);

    Ref<LevelBonusRewardUI> m_bonuseRewardTemplate;
    Ref<TextGraphic> m_totalCurrencyText;
    Ref<TextGraphic> m_totalRewardText;
    Ref<Object> m_firstPassPlayHolder;
    Ref<LayoutElement> m_firstPassPlayElement;
    Ref<Object> m_firstPlayObject;  ///< Without it that reward is not counted here; likewise the first pass.
    Ref<TextGraphic> m_firstPlayRewardText;
    Ref<Object> m_firstPassObject;
    Ref<TextGraphic> m_firstPassRewardText;
    Ref<UIGradeReward> m_gradeRewardTemplate;
    Ref<Object> m_gradeContainer;
    Ref<AuthoredTween> m_totalCurrencyAnimation;
    Ref<AuthoredTween> m_totalCurrencyTextAnimation;
    Ref<AuthoredTween> m_totalRewardAnimation;
    Ref<AuthoredTween> m_totalRewardTextAnimation;
    Ref<ParticleSystem> m_rewardToBankParticles;
    float m_totalRewardTickSpeed = 0.15f;  ///< Seconds for each count of the total.
    float m_rewardToTotalDelay = 0;
    float m_rewardToTotalDuration = 0;
    float m_scoreBonusRewardDelay = 0;
    float m_gradeRewardDelay = 0;
    float m_firstPassPlayRewardDuration = 0;
    Ease m_firstPassPlayRewardEase = Ease::Unset;
    Ref<ISound> m_totalRewardIncreaseSound;
    Ref<ISound> m_totalCurrencyTickSound;
    Ref<ISound> m_firstPlayPassSound;

    CurrencyRewardInfo m_rewardInfo;
    std::vector<Ref<LevelBonusRewardUI>> m_instantiatedBonuses;
    int m_totalRewardAmount = 0;
    int m_initialCurrencyAmount = 0;
    bool m_usePassReward = false;
    bool m_usePlayReward = false;
    Tween m_totalRewardEasing;
    Tween m_currencyIncreaseEasing;
    SoundHandle m_ticking;
};

}  // namespace orvex
