#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "ui/pad/panels/pad_panel_type.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class LayoutGroup;
}  // namespace engine

namespace orvex {

class PadPullout;
class PadUIController;

/// One page of the pad. A hidden canvas leaves its colliders on: switch them with `m_onOpened` and `m_onClosed`.
class PadUIPanel : public Component {
    DECLARE_TYPE(PadUIPanel, Component);

public:
    void Initialize(PadUIController& controller);
    void SwitchToThisPanel();
    /// Goes back to the main panel when this one is on show.
    void ToggleThisPanel();
    /// Puts it back behind the pad, unless it is open.
    void ResetPositions();

    /// What a pad without a storage slot calls when it is opened and closed.
    void OnPadOpened();
    void OnPadClosed();
    /// Raised when it is switched to.
    EventList<>& OnOpened() { return m_onOpened; }

    void UpdateLayouts(bool isOpen);
    void EnableLayouts();
    void DisableLayouts();

    PadPanelType m_panelType = PadPanelType::Main;
    Ref<Button> m_openButton;  ///< Optional.
    float TimeOpen = 0;        ///< Scaled seconds.

private:
    struct LayoutInfo {
        Ref<LayoutGroup> group;
        bool wasEnabled = false;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnPadPanelSwitched(PadPanelType panelType, PadPullout& pullout);
    void ShowInPlace(bool shown);
    void OpenInDrawer(PadPullout& pullout);
    void LeaveDrawer(PadPanelType toType);
    void SetDepthOffset(float offset);
    void OnNotificationUpdated(PadPanelType type, bool pending);

    Ref<Animator> m_animator;  ///< Only for a panel in a drawer.
    Ref<Canvas> m_padDisplayHolder;
    Ref<PadUIController> m_padUIController;
    Ref<Image> m_notification;  ///< Optional.
    bool m_enableDisableLayoutBasedOnOpen = false;
    EventList<> m_onOpened;
    EventList<> m_onClosed;
    EventList<> m_onPadClosed;
    EventList<> m_onPadOpened;

    bool m_isOpen = false;
    float m_initialButtonDepth = 0;
    float m_initialPanelDepth = 0;
    Ref<PadPullout> m_currentPullout;
    std::vector<LayoutInfo> m_layoutInfos;
    bool m_disabledLayout = false;
};

}  // namespace orvex
