#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Mission;
class TintChildren;

/// A board of one mission, with its reward, progress, lock and claim button. It removes itself if its completed view,
/// its collection view or its bar is missing.
class MissionDisplay : public Component {
    DECLARE_TYPE(MissionDisplay, Component);

public:
    /// Waits for the `MissionManager` if need be, and leaves the visuals off. Whether the mission is active is read
    /// only here.
    void Initialize(const Ref<Mission>& mission);
    void SetActive(bool active);
    /// Switches the listed images and texts.
    void SetVisualsActive(bool isActive);
    void CollectReward();

protected:
    virtual void OnLocalize() { UpdateTranslatedMissionAndUnlockName(); }

private:
    void ShowMission();
    void Follow();
    void UpdateTranslatedMissionAndUnlockName();
    void ShowUnlockName(std::string_view trophyName);
    void SetupRewardUI();
    void SetCompletedUI();
    void SetCollectedUI();
    void OnMissionCollected();
    void ShowProgressParts(bool shown);
    void UpdateUI();

    Ref<Mission> m_mission;
    Ref<Object> m_activeHolder;
    Ref<Object> m_completionHolder;  ///< The progress.
    Ref<Object> m_collectionUI;      ///< The claim button.
    Ref<Object> m_completedUI;
    Ref<Object> m_lockUI;
    Ref<TintChildren> m_tintChildren;
    Ref<TextGraphic> m_nameText;
    Ref<TextGraphic> m_descriptionText;  ///< Optional.
    Ref<TextGraphic> m_completionText;
    Ref<Object> m_starFruitRewardHolder;
    Ref<TextGraphic> m_starFruitRewardText;
    Ref<Object> m_unlockRewardHolder;
    Ref<TextGraphic> m_unlockRewardText;
    LocalisedString m_trophyRewardName;
    Ref<Image> m_completionBar;
    bool m_inverseCompletionBar = false;
    Color m_lockedColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<Ref<Image>> m_displayImages;
    std::vector<Ref<TextGraphic>> m_displayTexts;
    EventList<> m_onCollect;

    Ref<Mission> m_followed;
    bool m_visualsActive = true;
};

}  // namespace orvex
