#pragma once

#include "engine/animation/tween/tween.h"
#include "progression/missions/mission_manager.h"

namespace engine {
class Image;
class Localize;
class TextGraphic;
class Toggle;
}  // namespace engine

namespace orvex {

class ISound;
class MissionDisplayManager;
class MissionGroupUI;

/// A row of the mission list, whose border tells whether it is the one on display.
class MissionListEntry : public Component {
    DECLARE_TYPE(MissionListEntry, Component);

public:
    void Deselect();

protected:
    void ShowSelected();

private:
    Ref<Image> m_border;
    Color m_selectedColor;
    Color m_unselectedColor;
};

/// The row of one mission within its group.
class MissionButton : public MissionListEntry {
    DECLARE_TYPE(MissionButton, MissionListEntry);

public:
    void Initialize(orvex::MissionGroupUI& missionGroupUI, orvex::Mission& mission, const MissionDisplayManager& list);
    void Uninitialize();
    void Select();
    void UpdateVisuals();

    const Ref<orvex::Mission>& Mission() const { return m_mission; }
    const Ref<orvex::MissionGroupUI>& MissionGroupUI() const { return m_missionGroupUI; }

    Event<> OnVisualsUpdated;

private:
    void UpdateLocalisation();

    Ref<TextGraphic> m_missionNameText;
    Ref<Object> m_checkmark;
    Ref<Object> m_completedNotCollectedNotification;

    Ref<orvex::Mission> m_mission;
    Ref<orvex::MissionGroupUI> m_missionGroupUI;
};

/// The row of a group of missions. While the group is active it unfolds into their buttons.
class MissionGroupUI : public MissionListEntry {
    DECLARE_TYPE(MissionGroupUI, MissionListEntry);

public:
    void Initialize(const MissionManager::GroupMissionInfo& groupMissionInfo, MissionDisplayManager& list);
    void Uninitialize();
    /// For its toggle's change.
    void Select(bool selected);
    void DisplayTrackedMission(Mission& mission);
    void UpdateProgressVisual();
    void UpdateNotification();

    const MissionManager::GroupMissionInfo& GroupMissionInfo() const { return m_groupMissionInfo; }
    MissionTrackOtherMissions& Group() const { return *m_groupMissionInfo.m_groupMission; }
    const std::vector<Ref<MissionButton>>& MissionButtons() const { return m_missionButtons; }
    /// Its sibling that holds the buttons.
    Object& MissionGroupContent() const { return *m_missionGroupContent; }
    /// The first whose reward waits; may be empty.
    Ref<MissionButton> FirstClaimableButton() const;

    Ref<Toggle> m_toggle;

private:
    void OnEnable() override;
    void AddButton(Mission& mission);
    void OnGroupActivated();
    void UpdateFill();

    Ref<Localize> m_localize;
    Ref<Object> m_missionGroupContentTemplate;
    Ref<MissionButton> m_missionButtonTemplate;
    Ref<Object> m_dropdownArrow;
    Ref<TextGraphic> m_missionName;
    Color m_lockedTextColor;
    Ref<Object> m_notificationChild;
    Ref<Image> m_progressFillAmount;
    Ref<Object> m_completedCheckmark;
    Ref<Object> m_progressionInfo;
    Ref<Object> m_claimText;
    float m_fillAmountAnimationDuration = 0.5F;  ///< Seconds.
    Ref<Object> m_lockIcon;
    Ref<Object> m_lockBackground;
    Ref<ISound> m_fillSound;   ///< Optional.
    Ref<ISound> m_clickSound;  ///< Optional.

    MissionManager::GroupMissionInfo m_groupMissionInfo;
    Ref<MissionDisplayManager> m_missionDisplayManager;
    Ref<Object> m_missionGroupContent;
    std::vector<Ref<MissionButton>> m_missionButtons;
    Tween m_fillTween;
};

}  // namespace orvex
