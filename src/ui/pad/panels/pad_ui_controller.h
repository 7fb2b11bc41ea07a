#pragma once

#include "core/types/area_type.h"
#include "engine/animation/ease.h"
#include "engine/animation/tween/tween.h"
#include "player/input/vibration.h"
#include "ui/pad/device/i_pad_controller.h"
#include "ui/pad/panels/pad_panel_type.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace orvex {

class Mission;
class MissionDisplayManager;
class PadPullout;
class PadStorageController;
class PadUIPanel;

/// The pad's screen: it shows one panel at a time, and makes the bracelets glow while any panel has news.
class PadUIController : public Component {
    DECLARE_TYPE(PadUIController, Component);

public:
    using PanelType = PadPanelType;

    static inline PerRun<Ref<PadUIController>> Instance;
    static inline PerRun<PanelType> CurrentPanel;
    /// A drawer is named for the panels that need none too.
    static inline PerRun<Event<PanelType, PadPullout&>> OnPanelSwitched;
    static inline PerRun<Event<PanelType, bool>> OnNotificationUpdated;

    /// The pad of `Instance`, or else of any screen that is loaded. May be empty.
    static Ref<IPadController> FindPad();
    static bool IsMissionLockedByGroup(const Mission& mission);

    PadUIController();
    ~PadUIController() override;

    Ref<IPadController> PadController() const;
    /// There must be a panel of that type.
    void SwitchPanel(PanelType toType);
    /// Shows each panel once, a step at a time, so that the first real opening is smooth. Ends by closing the pad.
    Routine InitAndOpenAllPanels();

    bool NotificationsActive() const { return !m_notifications.empty(); }
    int NotificationCount(PanelType type) const;
    void AddNotification(PanelType type);
    void RemoveAllNotifications(PanelType type);
    void UpdateMissionNotifications();
    void SetBraceletGlowActive(bool on);
    /// What glows: for a pad whose bracelets are not its own. Before it starts.
    void SetBracelets(std::vector<Ref<MeshRenderer>> renderers, std::vector<Ref<Object>> effects) {
        m_braceletRenderers = std::move(renderers);
        m_braceletsEffects = std::move(effects);
    }

    Ref<PadStorageController> m_padStorageController;  ///< Empty on a networked pad.
    Ref<MissionDisplayManager> m_missionDisplayManager;
    std::vector<Ref<PadUIPanel>> m_panels;
    Ref<PadUIPanel> m_activePanel;

private:
    void OnStart() override;
    void OnDestroy() override;

    void SetUpBracelets();
    void VibratePulse();
    void OnMissionCompleted(Mission& mission);
    void OnMissionActivated(bool active, Mission& mission);
    void OnAreaUnlocked(AreaType area);
    void OnItemUnlocked() { AddNotification(PanelType::Armory); }

    Ref<INetworkedPad> m_syncedPadControllerLocal;  ///< Only on a networked pad.
    Ref<Object> m_padController;                    ///< Carries the `IPadController`.
    Ref<PadPullout> m_backPullout;
    Ref<PadPullout> m_frontPullout;
    Color m_braceletGlowColor;
    float m_braceletPulseFrequency = 1;  ///< Seconds from dark to full, or back.
    Ease m_braceletPulseEase = Ease::Unset;
    std::vector<Ref<MeshRenderer>> m_braceletRenderers;
    std::vector<Ref<Object>> m_braceletsEffects;
    bool m_vibrateOnPulse = true;
    VibrationSettingsCurve m_pulseVibration;
    int m_maxVibrationNotificationPulses = 3;
    std::vector<AreaType> m_areaButtonTypes;  ///< The areas that have a button on the map.

    std::vector<PanelType> m_notifications;
    std::unique_ptr<Material> m_braceletMaterial;
    Tween m_pulseTween;
    int m_pulseLoopCount = 0;
    int m_currentVibrationPulseCount = 0;
};

}  // namespace orvex
