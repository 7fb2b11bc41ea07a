#pragma once

#include "core/prelude.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace orvex {

class ISound;
class Mission;
class MissionIncremental;
class MissionRewardDisplay;

/// The base of the two views of a mission's details. It follows its mission until it is cleaned up.
class AnyMissionDisplay : public Component {
    DECLARE_TYPE(AnyMissionDisplay, Component);

public:
    virtual void DisplayMission(Mission& mission);
    /// Lets go of the mission, and hides.
    virtual void CleanUp();
    const Ref<Button>& ClaimRewardButton() const { return m_claimRewardButton; }

protected:
    virtual void UpdateLocalisation();
    virtual void OnUpdated() { UpdateVisual(); }
    virtual void OnCompleted() { UpdateVisual(); }
    virtual void OnCollected() { UpdateVisual(); }
    virtual void UpdateVisual();
    virtual void SetClaimButtonActive() {}

    Ref<TextGraphic> m_missionNameText;
    Ref<TextGraphic> m_missionDescriptionText;
    Ref<MissionRewardDisplay> m_missionRewardDisplay;
    Ref<Button> m_claimRewardButton;
    Ref<TextGraphic> m_completedText;

    Ref<Mission> m_mission;
    Ref<MissionIncremental> m_missionIncremental;  ///< The same, if it is a chain.

private:
    std::string Description() const;
};

/// The details of a single mission or a chain.
class RegularMissionDisplay : public AnyMissionDisplay {
    DECLARE_TYPE(RegularMissionDisplay, AnyMissionDisplay);

private:
    void OnCollected() override;
    void UpdateVisual() override;
    void SetClaimButtonActive() override;
    float ChainFraction(int stepsDone) const;

    Ref<Object> m_incrementalProgressHolder;
    Ref<Image> m_incrementalProgressFill;
    Ref<Image> m_completionBar;
    Ref<Object> m_completionBarHolder;  ///< Optional: what is hidden with the bar.
    Ref<TextGraphic> m_completionProgressText;
    Ref<ISound> m_fillSound;                     ///< Optional.
    float m_fillAmountAnimationDuration = 0.5F;  ///< Seconds.

    Tween m_fillTween;
};

/// The details of a group. Its description tells how to unlock it, so it goes once the group is active.
class MissionGroupDisplay : public AnyMissionDisplay {
    DECLARE_TYPE(MissionGroupDisplay, AnyMissionDisplay);

public:
    void DisplayMission(Mission& mission) override;

private:
    void UpdateLocalisation() override;
    void SetClaimButtonActive() override;
    void OnActivated(bool active);
};

/// Shows the mission that is selected in the pad's list.
class MissionDisplayPanel : public Component {
    DECLARE_TYPE(MissionDisplayPanel, Component);

public:
    void DisplayMission(const Ref<Sprite>& background, Mission& mission, bool isGroupMission);
    void CleanUp();
    const Ref<RegularMissionDisplay>& MissionRegularDisplay() const { return m_missionRegularDisplay; }

private:
    void OnCreate() override { CleanUp(); }

    Ref<RegularMissionDisplay> m_missionRegularDisplay;
    Ref<MissionGroupDisplay> m_missionGroupDisplay;
    Ref<Image> m_backgroundImage;
};

}  // namespace orvex
