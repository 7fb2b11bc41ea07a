#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Mission;
class UnlockableTemplate;

/// The base of the views of one part of a mission's reward.
class RewardDisplay : public Component {
    DECLARE_TYPE(RewardDisplay, Component);

public:
    virtual void Initialize(Mission& mission);

protected:
    virtual void UpdateLocalisation() {}
    virtual void OnMissionActivated(bool active);
    /// Empty when the reward is no item.
    Ref<UnlockableTemplate> RewardItem() const;
    /// False, with an error, when there is none to show.
    bool ShowRewardItem(Image& image) const;

    Ref<Mission> m_mission;
};

class RewardDisplayCurrency : public RewardDisplay {
    DECLARE_TYPE(RewardDisplayCurrency, RewardDisplay);

private:
    void UpdateLocalisation() override;

    Ref<TextGraphic> m_amountText;
};

class RewardDisplayTrophy : public RewardDisplay {
    DECLARE_TYPE(RewardDisplayTrophy, RewardDisplay);

public:
    void Initialize(Mission& mission) override;

private:
    void UpdateLocalisation() override;

    Ref<Image> m_trophyImage;
    Ref<TextGraphic> m_trophyNameText;
};

/// A nameless silhouette until its mission is active.
class RewardDisplayWeapon : public RewardDisplay {
    DECLARE_TYPE(RewardDisplayWeapon, RewardDisplay);

public:
    void Initialize(Mission& mission) override;

private:
    void UpdateLocalisation() override;
    void OnMissionActivated(bool active) override;
    void SetRevealed(bool revealed);

    Ref<Image> m_weaponImage;
    Ref<TextGraphic> m_weaponNameText;
};

/// Shows what a mission gives, and claims it.
class MissionRewardDisplay : public Component {
    DECLARE_TYPE(MissionRewardDisplay, Component);

public:
    /// For a chain, its current step's reward.
    void DisplayReward(Mission& mission);
    void ClaimReward();

private:
    void SetUpRewardVisual(Mission& mission);
    void AddView(const RewardDisplay& viewTemplate, Mission& mission);

    Ref<Object> m_rewardDisplayParent;
    Ref<RewardDisplay> m_rewardDisplayCurrencyTemplate;
    Ref<RewardDisplay> m_rewardDisplayWeaponTemplate;
    Ref<RewardDisplay> m_rewardDisplayTrophyTemplate;

    Ref<Mission> m_mission;
    std::vector<Ref<RewardDisplay>> m_rewardDisplays;
};

}  // namespace orvex
