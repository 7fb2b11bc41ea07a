/*
 * Feeds the UI event system from a hand's ray. Process first sends keyboard navigation to the
 * selected object, then GetGazePointerData casts the ray, moves the cursor and fills one pointer
 * per button, which the base class processes with the press and drag overrides below. UpdateModule
 * samples the mouse, and those samples serve both activation and swiping. While interaction is
 * off, Process does nothing, and the ray queries come back empty.
 */
#include "player/pointer/vr_input_module.h"

#include "engine/input/desktop_input.h"
#include "engine/render/components/camera.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/rect_transform.h"
#include "player/input/controller_input_base.h"
#include "player/pointer/vr_cursor.h"
#include "player/pointer/vr_graphic_raycaster.h"
#include "player/pointer/vr_physics_raycaster.h"

namespace orvex {
namespace {

using VRPointerEventDataExtensions::TryGetVRPointerEventData;

constexpr float kMoveDeadZone = 0.6F;

// Crosses the two edges that leave corner 0. With corner 3 at (1, 0, 0) from it and corner 1 at
// (0, 1, 0), the normal is (0, 0, 1).
Vec3 NormalOf(const RectTransform& rectangle) {
    const auto corners = rectangle.WorldCorners();
    return Normalized(Cross(corners[3] - corners[0], corners[1] - corners[0]));
}

// Copies only where the pointer is. Press, click and drag state is left alone, as it belongs to
// each button.
void CopyPointer(const VRPointerEventData& from, VRPointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.currentHit = from.currentHit;
    to.pointerEnter = from.pointerEnter;
    to.m_worldSpaceRay = from.m_worldSpaceRay;
}

}  // namespace

DESCRIBE_TYPE(VRInputModule) {
    FIELD(m_rayTransform);
    FIELD(m_cursor).Required();
    FIELD(m_controllerInput);
    FIELD(m_uiInteractionButton);
    FIELD(m_maxDistanceFromUIToInteract);
    FIELD(m_gazeClickKey);
    FIELD(m_performSphereCastForGazePointer);
    FIELD(m_useRightStickScroll);
    FIELD(m_rightStickDeadZone);
    FIELD(m_useSwipeScroll);
    FIELD(m_swipeDragThreshold);
    FIELD(m_swipeDragScale);
    FIELD(m_invertSwipeXAxis);
    FIELD(m_angleDragThreshold);
    FIELD(m_spherecastRadius);
    FIELD(UiInteractionLayers);
    FIELD(m_canInteractWithUI);
    FIELD(m_horizontalAxis);
    FIELD(m_verticalAxis);
    FIELD(m_submitButton);
    FIELD(m_cancelButton);
    FIELD(m_inputActionsPerSecond);
    FIELD(m_allowActivationOnMobileDevice);
}

void VRInputModule::SetCanInteractWithUI(bool canInteract) {
    m_canInteractWithUI = canInteract;
    if (canInteract) return;
    // Process returns early from now on and would not refresh these, so the selection and the flag
    // are dropped here.
    Deselect();
    IsInteractingWithUI = false;
}

std::optional<Vec3> VRInputModule::ScreenPointAlong(const Ray& ray, bool withinReach) {
    if (!m_canInteractWithUI || !GetEventSystem()) return std::nullopt;
    // A separate event keeps this query from disturbing the pointers that Process works with.
    VRPointerEventData probe;
    probe.m_worldSpaceRay = ray;
    probe.m_layerMask = UiInteractionLayers;
    const RaycastResult hit = CastPointer(probe);
    const bool isScreen = hit.object && hit.raycaster.As<VRGraphicRaycaster>();
    const bool isInReach = !withinReach || hit.distance < m_maxDistanceFromUIToInteract;
    return isScreen && isInReach ? std::optional(hit.worldPosition) : std::nullopt;
}

void VRInputModule::Deselect() {
    if (const auto system = GetEventSystem()) system->SetSelected(nullptr);
}

void VRInputModule::UpdateModule() {
    // Shifts the samples by one: if 5 was stored and the mouse is at 8, the last becomes 5 and the
    // current 8. ShouldActivateModule takes a difference for movement.
    m_lastMousePosition = std::exchange(m_mousePosition, DesktopInput::Get().MousePosition());
}

bool VRInputModule::IsModuleSupported() const {
    return m_allowActivationOnMobileDevice || DesktopInput::Get().IsMousePresent();
}

bool VRInputModule::ShouldActivateModule() const {
    const DesktopInput& input = DesktopInput::Get();
    return PointerInputModule::ShouldActivateModule() &&
           (input.ButtonDown(m_submitButton) || input.ButtonDown(m_cancelButton) ||
            input.RawAxis(m_horizontalAxis) != 0 || input.RawAxis(m_verticalAxis) != 0 ||
            m_mousePosition != m_lastMousePosition || input.MouseButtons().Down(MouseButton::Left));
}

void VRInputModule::ActivateModule() {
    // Equal samples mean that the mouse doesn't count as moved until UpdateModule reads a new
    // position.
    m_lastMousePosition = m_mousePosition = DesktopInput::Get().MousePosition();
    if (const auto system = GetEventSystem(); !system->Selected()) system->SetSelected(system->FirstSelected());
}

void VRInputModule::DeactivateModule() {
    for (VRPointerEventData& event : m_VRRayPointerData) MovePointerOver(event, nullptr);
    Deselect();
}

void VRInputModule::Process() {
    if (!m_canInteractWithUI) return;
    Navigate();
    ProcessPointer(GetGazePointerData());
}

void VRInputModule::Navigate() {
    const Ref<EventSystem> system = GetEventSystem();
    EventData event;
    Send(system->Selected(), &IUpdateSelectedHandler::OnUpdateSelected, event);
    // The order sets the precedence: an object that uses the update event gets no move, submit or
    // cancel this time, and a used move holds back submit and cancel.
    if (event.IsUsed() || !system->SendsNavigationEvents() || SendMoveEvent()) return;
    const DesktopInput& input = DesktopInput::Get();
    if (input.ButtonDown(m_submitButton)) Send(system->Selected(), &ISubmitHandler::OnSubmit, event);
    if (input.ButtonDown(m_cancelButton)) Send(system->Selected(), &ICancelHandler::OnCancel, event);
}

bool VRInputModule::SendMoveEvent() {
    const DesktopInput& input = DesktopInput::Get();
    const bool pressed = input.ButtonDown(m_horizontalAxis) || input.ButtonDown(m_verticalAxis);
    // A fresh press passes at once, while a held axis waits for the interval. At 10 actions per
    // second, a pass at 2.0 s lets the next one through after 2.1 s.
    if (!pressed && Time::UnscaledNow() <= m_nextAction) return false;

    const auto read = [&](const std::string& axis) {
        const float value = input.RawAxis(axis);
        // In the frame of the press the axis counts as fully pushed: 0.2 becomes 1 and clears the
        // dead zone of 0.6, whereas a held 0.2 stays below it.
        return input.ButtonDown(axis) ? glm::sign(value) : value;
    };
    MoveEventData event({read(m_horizontalAxis), read(m_verticalAxis)}, kMoveDeadZone);
    if (event.direction != Vec2()) Send(GetEventSystem()->Selected(), &IMoveHandler::OnMove, event);
    m_nextAction = Time::UnscaledNow() + 1 / m_inputActionsPerSecond;
    return event.IsUsed();
}

// Works everything out in the first button's pointer, then copies the position to the others. The
// steps depend on their order, since reach and validity are judged on the hit before it may be
// cleared.
PointerState VRInputModule::GetGazePointerData() {
    if (!m_canInteractWithUI) return {};
    VRPointerEventData& event = m_VRRayPointerData.front();
    event.Reset();
    event.m_worldSpaceRay = {m_rayTransform->Position(), m_rayTransform->Forward()};
    event.m_layerMask = UiInteractionLayers;
    event.useDragThreshold = true;
    event.scrollDelta = {};
    event.currentHit = CastPointer(event);
    // Must come before the hit is reported below, because the cursor takes each new ray as a miss.
    m_cursor->SetCursorRay(*m_rayTransform);

    const RaycastResult& hit = event.currentHit;
    const bool isValid = hit.object && event.CanHit(*hit.object);
    const bool isInReach = hit.distance < m_maxDistanceFromUIToInteract;
    const auto canvasRaycaster = hit.raycaster.As<VRGraphicRaycaster>();
    // Only canvases count: a collider may move the cursor but leaves this false. Reach is
    // exclusive, so with a limit of 8 a hit at exactly 8 is too far.
    IsInteractingWithUI = isValid && isInReach && canvasRaycaster;
    if (IsInteractingWithUI) PointAtCanvas(event, *canvasRaycaster);
    // The cursor lands only on what a press would reach, so that the laser never shows a target that a click misses.
    const auto colliderRaycaster = hit.raycaster.As<VRPhysicsRaycaster>();
    if (colliderRaycaster && isValid && isInReach) PointAtCollider(event, *colliderRaycaster);
    if (!isValid) {
        // Pointing at nothing usable also gives up a pending click or drag of the first button.
        event.eligibleForClick = event.dragging = false;
        Deselect();
    }
    // What may not be used, or is too far away, is not pressed either. A release still ends an earlier press.
    if (!isValid || !isInReach) event.currentHit = {};

    PointerState state;
    for (int button = 0; button < std::ssize(state.buttons); ++button) {
        VRPointerEventData& pointer = m_VRRayPointerData[button];
        CopyPointer(event, pointer);
        pointer.pointerId = -1 - button;
        pointer.button = static_cast<PointerButton>(button);
        state.buttons[button].event = &pointer;
    }
    // Only the first button is ever pressed by the hand; the others keep their default state and
    // merely follow the position.
    state.buttons.front().state = GetGazeButtonState();
    return state;
}

void VRInputModule::PointAtCanvas(VRPointerEventData& event, VRGraphicRaycaster& raycaster) {
    const RaycastResult& hit = event.currentHit;
    event.scrollDelta = GetExtraScrollDelta();
    // The world hit is projected to the screen, since drags and swipes are reckoned in screen
    // positions.
    event.position = raycaster.GetScreenPosition(hit);
    if (const auto rectangle = hit.object->GetComponent<RectTransform>()) {
        m_cursor->SetCursorStartDest(event.m_worldSpaceRay.origin, hit.worldPosition, NormalOf(*rectangle));
    }
}

void VRInputModule::PointAtCollider(VRPointerEventData& event, VRPhysicsRaycaster& raycaster) {
    const RaycastResult& hit = event.currentHit;
    m_sphereHits.clear();
    if (m_performSphereCastForGazePointer) raycaster.Spherecast(event, m_sphereHits, m_spherecastRadius);
    // A nearer sphere hit moves only the cursor. With the ray's hit at 5 and the first sphere hit
    // at 4, the cursor goes to the sphere's point, while the event position and the normal still
    // come from the ray.
    const bool sphereIsNearer = !m_sphereHits.empty() && m_sphereHits.front().distance < hit.distance;
    event.position = raycaster.GetScreenPos(hit.worldPosition);
    m_cursor->SetCursorStartDest(event.m_worldSpaceRay.origin,
                                 (sphereIsNearer ? m_sphereHits.front() : hit).worldPosition, hit.worldNormal);
}

// Any of the three sources is enough, and a press and a release can both be reported in one frame.
FramePressState VRInputModule::GetGazeButtonState() const {
    const DesktopInput& input = DesktopInput::Get();
    return {.pressed = input.Keys().Down(m_gazeClickKey) || m_controllerInput->GetButtonDown(m_uiInteractionButton) ||
                       input.MouseButtons().Down(MouseButton::Left),
            .released = input.Keys().Up(m_gazeClickKey) || m_controllerInput->GetButtonUp(m_uiInteractionButton) ||
                        input.MouseButtons().Up(MouseButton::Left)};
}

Vec2 VRInputModule::GetExtraScrollDelta() const {
    if (!m_useRightStickScroll) return {};
    const Vec2 stick = m_controllerInput->GetJoystick();
    // Each axis is cut off on its own: with a dead zone of 0.15, (0.1, -0.5) scrolls by (0, -0.5).
    return stick * glm::step(m_rightStickDeadZone, glm::abs(stick));
}

void VRInputModule::ProcessPress(PointerEventData& event) {
    // Noted before the base handles the press, so that a swipe is measured from the press and
    // starts at zero.
    if (auto* hand = dynamic_cast<VRPointerEventData*>(&event)) hand->m_swipeStart = m_mousePosition;
    PointerInputModule::ProcessPress(event);
}

void VRInputModule::ProcessDrag(PointerEventData& event) {
    if (!event.IsMoving() || !event.pointerDrag) return;
    // The swipe is an offset from where the ray is, so it must not pile up while the ray is off the screen.
    const Vec2 rayPosition = std::exchange(event.position, SwipeAdjustedPosition(event));
    // The threshold gates only the start. Once dragging, the drag goes on even if the ray returns
    // close to where it was pressed.
    if (!event.dragging && ShouldStartDrag(event)) BeginDrag(event);
    if (event.dragging) ContinueDrag(event);
    event.position = rayPosition;
}

bool VRInputModule::ShouldStartDrag(const PointerEventData& event) const {
    const VRPointerEventData* hand = TryGetVRPointerEventData(event);
    if (!hand || !event.useDragThreshold) return PointerInputModule::ShouldStartDrag(event);
    if (m_useSwipeScroll && Distance(m_mousePosition, hand->m_swipeStart) > m_swipeDragThreshold) return true;

    const Ref<Camera> camera = event.PressCamera();
    if (!camera) return false;
    const auto towards = [&](const RaycastResult& hit) {
        return Normalized(hit.worldPosition - camera->Owner().Position());
    };
    // The smaller the cosine, the wider the angle seen from the camera. Two hits 0.1 apart at a
    // distance of 5 are about 1.15 degrees apart, which exceeds a threshold of 1 and starts the
    // drag.
    return Dot(towards(event.pressHit), towards(event.currentHit)) < std::cos(Radians(m_angleDragThreshold));
}

Vec2 VRInputModule::SwipeAdjustedPosition(const PointerEventData& event) const {
    const VRPointerEventData* hand = TryGetVRPointerEventData(event);
    if (!hand || !m_useSwipeScroll) return event.position;
    // With the x axis inverted and a scale of 1, a swipe from (100, 100) to (110, 95) shifts a
    // position of (400, 300) to (390, 295).
    return event.position +
           (m_mousePosition - hand->m_swipeStart) * Vec2(m_invertSwipeXAxis ? -1 : 1, 1) * m_swipeDragScale;
}

}  // namespace orvex
