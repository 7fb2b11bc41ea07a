#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/ui/events/pointer_input_module.h"
#include "player/input/logical_button.h"
#include "player/pointer/vr_pointer_event_data.h"

namespace orvex {

class ControllerInputBase;
class VRCursor;
class VRGraphicRaycaster;
class VRPhysicsRaycaster;

/// Points at screens with the ray of one hand: its trigger presses, its stick scrolls, and turning it drags. The
/// keyboard and the mouse work too, for development.
class VRInputModule : public PointerInputModule {
    DECLARE_TYPE(VRInputModule, PointerInputModule);

public:
    bool CanInteractWithUI() const { return m_canInteractWithUI; }
    void SetCanInteractWithUI(bool canInteract);
    /// Where a ray meets a screen that may be used now: within reach of the ray's origin, or however far.
    std::optional<Vec3> ScreenPointAlong(const Ray& ray, bool withinReach = true);

    bool AllowActivationOnMobileDevice() const { return m_allowActivationOnMobileDevice; }
    void SetAllowActivationOnMobileDevice(bool allow) { m_allowActivationOnMobileDevice = allow; }
    float InputActionsPerSecond() const { return m_inputActionsPerSecond; }
    void SetInputActionsPerSecond(float rate) { m_inputActionsPerSecond = rate; }
    const std::string& HorizontalAxis() const { return m_horizontalAxis; }
    void SetHorizontalAxis(std::string name) { m_horizontalAxis = std::move(name); }
    const std::string& VerticalAxis() const { return m_verticalAxis; }
    void SetVerticalAxis(std::string name) { m_verticalAxis = std::move(name); }
    const std::string& SubmitButton() const { return m_submitButton; }
    void SetSubmitButton(std::string name) { m_submitButton = std::move(name); }
    const std::string& CancelButton() const { return m_cancelButton; }
    void SetCancelButton(std::string name) { m_cancelButton = std::move(name); }

    void Process() override;
    void UpdateModule() override;
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;

    // The rig sets these two to the pointing hand's.
    Ref<Object> m_rayTransform;
    Ref<ControllerInputBase> m_controllerInput;
    /// That of the canvas which the ray entered last.
    Ref<VRGraphicRaycaster> m_activeGraphicRaycaster;
    LayerMask UiInteractionLayers = LayerMask::Everything();
    /// Whether the ray is on a screen within reach.
    bool IsInteractingWithUI = false;

protected:
    void OnDisable() override { IsInteractingWithUI = false; }

    virtual PointerState GetGazePointerData();
    virtual FramePressState GetGazeButtonState() const;
    void ProcessPress(PointerEventData& event) override;
    void ProcessDrag(PointerEventData& event) override;
    bool ShouldStartDrag(const PointerEventData& event) const override;

private:
    void Deselect();
    void Navigate();
    bool SendMoveEvent();
    void PointAtCanvas(VRPointerEventData& event, VRGraphicRaycaster& raycaster);
    void PointAtCollider(VRPointerEventData& event, VRPhysicsRaycaster& raycaster);
    Vec2 GetExtraScrollDelta() const;
    Vec2 SwipeAdjustedPosition(const PointerEventData& event) const;

    Ref<VRCursor> m_cursor;
    LogicalButton m_uiInteractionButton = LogicalButton::InteractUI;
    float m_maxDistanceFromUIToInteract = 8;  ///< Metres.
    Key m_gazeClickKey = Key::Space;
    bool m_performSphereCastForGazePointer = false;
    bool m_useRightStickScroll = true;
    float m_rightStickDeadZone = 0.15F;
    bool m_useSwipeScroll = true;
    float m_swipeDragThreshold = 2;  ///< Pixels.
    float m_swipeDragScale = 1;
    bool m_invertSwipeXAxis = false;
    float m_angleDragThreshold = 1;  ///< Degrees.
    float m_spherecastRadius = 1;
    bool m_canInteractWithUI = false;
    std::string m_horizontalAxis = "Horizontal";
    std::string m_verticalAxis = "Vertical";
    std::string m_submitButton = "Submit";
    std::string m_cancelButton = "Cancel";
    float m_inputActionsPerSecond = 10;
    bool m_allowActivationOnMobileDevice = false;  ///< Whether it works without a mouse.

    float m_nextAction = 0;  ///< Unscaled seconds.
    Vec2 m_lastMousePosition;
    Vec2 m_mousePosition;
    std::array<VRPointerEventData, 3> m_VRRayPointerData;  ///< By button; their ids are -1, -2 and -3.
    std::vector<RaycastResult> m_sphereHits;
};

}  // namespace orvex
