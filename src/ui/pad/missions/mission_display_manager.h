#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class TextGraphic;
class ToggleGroup;
}  // namespace engine

namespace orvex {

class Mission;
class MissionDisplayPanel;
class MissionGroupUI;
class PadUIController;
class PadUIScrollRect;
class ScrollRectScroller;

/// The pad's page of missions: the overall progress, and a list with a folding entry for each group.
class MissionDisplayManager : public Component {
    DECLARE_TYPE(MissionDisplayManager, Component);

public:
    /// To the first reward that waits, or without a notification to the group of the player's area.
    void Scroll(bool notificationON);
    void ScrollToFirstCompletedNotCollectedMission();
    void ScrollToCurrentAreaGroup();
    void DisplayMission(const Ref<Sprite>& background, Mission& mission, bool isGroupMission);
    void DeselectCurrentMission();
    /// Has the poke button on that object give way to dragging the list, and be untouchable out of view.
    void AddToList(Object& entry) const;

    const std::vector<Ref<MissionGroupUI>>& MissionGroups() const { return m_missionGroups; }
    const Ref<Mission>& CurrentDisplayedMission() const { return m_currentDisplayedMission; }
    const Ref<MissionDisplayPanel>& DisplayPanel() const { return m_displayPanel; }
    Ref<orvex::PadUIScrollRect> PadUIScrollRect() const;
    Ref<engine::ToggleGroup> ToggleGroup() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetupUI();
    Routine CompleteSetup();
    void CreateGroups();
    void UpdateOverallProgress();
    void ScrollTo(const Component& entry);

    Ref<PadUIController> m_padUIController;
    Ref<MissionGroupUI> m_missionGroupTemplate;
    Ref<RectTransform> m_missionGroupParent;  ///< Carries the toggle group.
    Ref<ScrollRectScroller> m_missionScroller;
    Ref<MissionDisplayPanel> m_displayPanel;
    Ref<Image> m_missionProgressBar;
    Ref<TextGraphic> m_missionProgressText;

    std::vector<Ref<MissionGroupUI>> m_missionGroups;
    Ref<Mission> m_currentDisplayedMission;
};

}  // namespace orvex
