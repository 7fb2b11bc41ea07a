#include "app/desktop/desktop_headset.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/pad_gesture.h"
#include "app/desktop/weapons/blade_gesture.h"
#include "app/desktop/weapons/bow_gesture.h"
#include "app/desktop/weapons/crossbow_gesture.h"
#include "app/desktop/weapons/held_weapon.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/components/camera.h"
#include "engine/render/window/window.h"
#include "player/hands/i_hand.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport/teleport_aim_handlers.h"
#include "player/locomotion/teleport/teleport_target_handler.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"
#include "progression/shop/shop_cart_parts.h"

namespace orvex {

using namespace engine;

namespace {

constexpr float kStandingEyeHeight = 1.65f;
constexpr float kCrouchingEyeHeight = 1;
constexpr float kCrouchSpeed = 3;  // Metres a second.
constexpr float kLookDegreesPerPixel = 0.2f;
constexpr float kMaxPitch = 85;
constexpr float kMinReach = 0.2f;
constexpr float kMaxReach = 1.5f;
// A good for sale goes into a cart that stands a couple of metres from the stall's counter, where a headset player
// takes a step; the mouse's hand reaches it instead.
constexpr float kMaxCarryingReach = 2.5f;
constexpr float kReachPerNotch = 0.05f;
// A good carried with the cursor on a cart goes this far into it, past where the line of sight enters.
constexpr float kIntoCart = 0.2f;
constexpr float kSwapSeconds = 0.15f;
constexpr float kRestingPitch = -20;
constexpr float kLoweredPitch = 40;
constexpr Vec3 kRightHandRest{0.3f, -0.4f, 0.35f};  // From the eye.
// On the line of sight the hand would hide what it points at. Its ray meets that line on a screen, or else at
// `kAimDistance`.
constexpr Vec3 kRightHandAside{0.07f, -0.11f, 0};
constexpr float kAimDistance = 3;
constexpr float kGroundSearchDistance = 30;

Vec3 ForSide(ControllerSide side, Vec3 rightHanded) {
    return rightHanded * Vec3(side == ControllerSide::Left ? -1 : 1, 1, 1);
}

bool AltHeld(const DesktopInput& input) { return input.Keys().Held(Key::LeftAlt) || input.Keys().Held(Key::RightAlt); }

bool IsLooking(const DesktopInput& input) {
    const DesktopInput::Mouse& buttons = input.MouseButtons();
    if (buttons.AnyDown()) return false;  // This frame's motion may have come before the press.
    return buttons.Held(MouseButton::Middle) || (AltHeld(input) && buttons.Held(MouseButton::Left));
}

Vec2 Stick(const DesktopInput::Keyboard& keys, Key up, Key down, Key left, Key right) {
    const Vec2 push(keys.HeldOrDown(right) - keys.HeldOrDown(left), keys.HeldOrDown(up) - keys.HeldOrDown(down));
    return push / std::max(glm::length(push), 1.f);
}

/// Where a line of sight meets a screen, both in tracking space: one within the screens' reach of the eye, or any.
std::optional<Vec3> ScreenPointAlong(Vec3 eye, Vec3 direction, bool withinReach = true) {
    if (!Player::Instance) return std::nullopt;
    const Object& space = *Player::Instance->TrackingSpace();
    const auto point = Player::Instance->m_inputModule->ScreenPointAlong(
        {space.TransformPoint(eye), space.TransformDirection(direction)}, withinReach);
    return point ? std::optional(space.InverseTransformPoint(*point)) : std::nullopt;
}

/// Where the path from `hand` along `aim` first meets what the teleport lands on, swept from `eye` as the teleport
/// sweeps it; all in world space.
std::optional<Vec3> PathMeets(const LocomotionTeleport& teleport, Vec3 eye, Vec3 hand, Vec3 aim) {
    std::vector<Vec3> path;
    teleport.AimHandler->PathAlong({hand, aim}, path);
    Vec3 from = eye;
    for (const Vec3& point : path) {
        RaycastHit hit;
        if (teleport.AimCollisionTest(from, point, teleport.TargetHandler->m_aimCollisionLayerMask, hit))
            return hit.point;
        from = point;
    }
    return std::nullopt;
}

/// Which way a hand at `origin` points for the teleport's path to come down where the line of sight from `eye` along
/// `direction` meets what the teleport lands on, all in tracking space.
std::optional<Vec3> TeleportDirection(Vec3 eye, Vec3 direction, Vec3 origin) {
    if (!Player::Instance || !Player::Instance->LocomotionController()) return std::nullopt;
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    if (!teleport || !teleport->AimHandler || !teleport->TargetHandler) return std::nullopt;
    const Object& space = *Player::Instance->TrackingSpace();
    const Vec3 start = space.TransformPoint(eye);
    RaycastHit hit;
    const Vec3 end = start + space.TransformDirection(direction) * kGroundSearchDistance;
    const LayerMask mask = teleport->TargetHandler->m_aimCollisionLayerMask;
    if (!teleport->AimCollisionTest(start, end, mask, hit)) return std::nullopt;
    const Vec3 hand = space.TransformPoint(origin);
    const Vec3 aim = teleport->AimHandler->DirectionThrough(hand, hit.point);
    // Out of the path's reach, as the roof of a tall board is, the path passes under the point. Stopped there, by the
    // board or the veil of a portal under its roof, it does what an aim stopped there does; passing on, between the
    // posts or past the board's end, it would come down behind, so it comes down on the floor a step before instead.
    const Vec3 towards = ProjectOnPlane(hit.point - start, kUp);
    if (teleport->AimHandler->Reaches(hand, hit.point) || Length(towards) < kTinyLength) {
        return space.InverseTransformDirection(aim);
    }
    const std::optional<Vec3> meets = PathMeets(*teleport, start, hand, aim);
    if (meets && Dot(*meets - hit.point, towards) <= 0) return space.InverseTransformDirection(aim);
    const Vec3 before = hit.point - Normalized(towards) * teleport->TargetHandler->StepBeforeFace();
    RaycastHit floor;
    if (!teleport->AimCollisionTest(before, before + kDown * kGroundSearchDistance, mask, floor)) {
        return space.InverseTransformDirection(aim);
    }
    return space.InverseTransformDirection(teleport->AimHandler->DirectionThrough(hand, floor.point));
}

/// How far along the line of sight, both in tracking space, a good must be carried to hang in the cart under the
/// cursor; nothing when the cursor is on no cart within the carrying reach.
std::optional<float> CartAlong(Vec3 eye, Vec3 direction) {
    if (!Player::Instance) return std::nullopt;
    const Object& space = *Player::Instance->TrackingSpace();
    std::array<RaycastHit, 16> buffer;
    const Ray sight{space.TransformPoint(eye), space.TransformDirection(direction)};
    for (const RaycastHit& hit : Physics::RaycastAll(sight, buffer, kMaxCarryingReach)) {
        if (hit.collider && hit.collider->Owner().GetComponent<ShopItemCartTrigger>())
            return std::min(hit.distance + kIntoCart, kMaxCarryingReach);
    }
    return std::nullopt;
}

bool IsHolding(ControllerSide side) { return static_cast<bool>(InHand(side)); }

bool PointsAtScreens(ControllerSide side) { return RigHand(side) && RigHand(side) == Player::Instance->PointerHand(); }

void ToggleFullScreen() {
    if (Window* window = Window::Current()) window->SetFullScreen(!window->IsFullScreen());
}

}  // namespace

DesktopHeadset::DesktopHeadset(DesktopClock clock) : m_clock(clock), m_eyeHeight(kStandingEyeHeight) {
    AddGesture(std::make_unique<BladeGesture>());
    AddGesture(std::make_unique<BowGesture>());
    AddGesture(std::make_unique<CrossbowGesture>());
    AddGesture(std::make_unique<PadGesture>());
}

std::vector<KeyHelpLine> DesktopHeadset::Help() const {
    std::vector<KeyHelpLine> lines{
        {"KEYS_MOUSE", "KEYS_MOVE_HAND"},
        {"KEYS_WHEEL", "KEYS_REACH"},
        {"KEYS_LEFT_BUTTON", "KEYS_TRIGGER"},
        {"KEYS_RIGHT_BUTTON", "KEYS_GRIP"},
        {"Tab", "KEYS_SWAP_HANDS"},
        {"KEYS_LOOK_DRAG", "KEYS_LOOK"},
        {"W A S D", "KEYS_LEFT_STICK"},
        {"KEYS_ARROWS", "KEYS_RIGHT_STICK"},
        {"Z, X", "KEYS_FACE_BUTTONS"},
        {"Esc", "KEYS_MENU"},
        {"C, R", "KEYS_CROUCH"},
        {"F11", "KEYS_FULL_SCREEN"},
    };
    for (const auto& gesture : m_gestures) std::ranges::move(gesture->Help(), std::back_inserter(lines));
    return lines;
}

void DesktopHeadset::Poll(float unscaledDelta) {
    m_state.time = m_clock == DesktopClock::Real
                       ? std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count()
                       : m_state.time + unscaledDelta;
    const DesktopInput& input = DesktopInput::Get();
    if (input.Keys().Down(Key::F11)) ToggleFullScreen();
    if (const Ref<Camera> camera = Camera::Main()) m_fieldOfView = camera->VerticalFieldOfView();
    MoveHead(input, unscaledDelta);
    WorkTriggerAndGrip(input);
    WorkThumbs(input);
    const Vec3 cursorDirection = CursorDirection(input);
    MoveHands(input, cursorDirection, unscaledDelta);
    for (const auto& gesture : m_gestures) gesture->Apply({input, unscaledDelta, m_hand, cursorDirection, m_state});
}

void DesktopHeadset::MoveHead(const DesktopInput& input, float delta) {
    if (IsLooking(input)) {
        m_yaw += input.MouseMotion().x * kLookDegreesPerPixel;
        m_pitch = std::clamp(m_pitch - input.MouseMotion().y * kLookDegreesPerPixel, -kMaxPitch, kMaxPitch);
    }
    if (input.Keys().Down(Key::R)) {
        m_yaw = m_pitch = 0;
        ++m_state.recentreCount;
    }
    const float height = input.Keys().Held(Key::C) ? kCrouchingEyeHeight : kStandingEyeHeight;
    m_eyeHeight = MoveTowards(m_eyeHeight, height, kCrouchSpeed * delta);
    m_state.head = {{0, m_eyeHeight, 0}, FromEuler(m_pitch, m_yaw, 0)};
}

void DesktopHeadset::MoveHands(const DesktopInput& input, Vec3 cursorDirection, float delta) {
    const float maxReach = CarriesGoodForSale(m_hand) ? kMaxCarryingReach : kMaxReach;
    m_reach = std::clamp(m_reach + input.Wheel() * kReachPerNotch, kMinReach, maxReach);
    // The wheel need not find the cart: pointing at it is enough to hold the good over it.
    const std::optional<float> cart =
        CarriesGoodForSale(m_hand) ? CartAlong(m_state.head.position, cursorDirection) : std::nullopt;
    const std::optional<Vec3> screenPoint = ScreenPointAlong(m_state.head.position, cursorDirection);
    // The hands aim at the screen under the cursor however far it is. Whether their ray may use it is for the screens'
    // pointer to say, from the hand: aimed past it, the ray could land on that screen within its reach, away from the
    // cursor, and show a target that a click does not press.
    const std::optional<Vec3> sightedScreen =
        screenPoint ? screenPoint : ScreenPointAlong(m_state.head.position, cursorDirection, false);
    const Vec3 target = sightedScreen.value_or(m_state.head.position + cursorDirection * kAimDistance);
    for (ControllerSide side : kControllerSides) {
        // The hands glide when they are swapped: a jump would count as a swing or a throw.
        m_raised[side] = MoveTowards(m_raised[side], side == m_hand ? 1 : 0, delta / kSwapSeconds);
        // The waiting hand rises to the cursor while its stick aims a teleport, and lingers until that is made: at the
        // player's side it may wait inside a rail or a rack, which would stop the arc where it starts.
        const Vec2 stick = m_state.controllers[side].stick;
        const bool aims = stick.y > 0 || (m_aiming[side] > 0 && stick != Vec2(0));
        m_aiming[side] = MoveTowards(m_aiming[side], aims ? 2 : 0, delta / kSwapSeconds);
        const float turned = Clamp01(std::max(m_raised[side], m_aiming[side]));
        const TrackedPose resting = RestingPose(side, sightedScreen);
        TrackedPose pointing =
            PointingPose(side, cursorDirection, target, side == m_hand ? cart.value_or(m_reach) : m_reach);
        const Vec3 position = glm::mix(resting.position, pointing.position, turned);
        // Off the screens, a teleport comes down under the cursor.
        if (m_aiming[side] > 0 && !screenPoint) {
            if (const std::optional<Vec3> arc = TeleportDirection(m_state.head.position, cursorDirection, position))
                pointing.rotation = LookRotation(*arc, m_state.head.rotation * kUp);
        }
        m_state.controllers[side].pose = {position, glm::slerp(resting.rotation, pointing.rotation, turned)};
    }
}

void DesktopHeadset::WorkTriggerAndGrip(const DesktopInput& input) {
    const DesktopInput::Mouse& buttons = input.MouseButtons();
    // A kept hand whose object the game took (at the end of a game, say) opens, so that the next G closes it again.
    for (ControllerSide side : kControllerSides) {
        const bool holds = IsHolding(side);
        if (m_gripKept[side] && m_heldWhileKept[side] && !holds) m_gripKept[side] = false;
        m_heldWhileKept[side] = m_gripKept[side] && holds;
    }
    if (input.Keys().Down(Key::G)) m_gripKept[m_hand] = !m_gripKept[m_hand];
    // A hand kept closed on nothing opens for the frame of a press that is held, so that the press grips afresh.
    const bool regrips = buttons.Down(MouseButton::Right) && buttons.Held(MouseButton::Right) && m_gripKept[m_hand] &&
                         !IsHolding(m_hand);
    if (buttons.Down(MouseButton::Right)) {
        m_gripKept[m_hand] = false;
        m_grippingHand = m_hand;
    }
    if (input.Keys().Down(Key::Tab) && !AltHeld(input)) {
        m_gripKept[m_hand] |= m_hand == m_grippingHand && buttons.Held(MouseButton::Right);
        m_hand = OtherSide(m_hand);
    }
    for (ControllerSide side : kControllerSides) {
        ControllerState& controller = m_state.controllers[side];
        const bool active = side == m_hand;
        controller.trigger = active && buttons.HeldOrDown(MouseButton::Left) && !AltHeld(input);
        controller.grip =
            m_gripKept[side] || (side == m_grippingHand && buttons.HeldOrDown(MouseButton::Right) && !regrips);
    }
}

void DesktopHeadset::WorkThumbs(const DesktopInput& input) {
    const DesktopInput::Keyboard& keys = input.Keys();
    auto& [left, right] = m_state.controllers;
    left.stick = Stick(keys, Key::W, Key::S, Key::A, Key::D);
    right.stick = Stick(keys, Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow);
    // On a screen, up and down scroll it with the stick of whichever hand points, and move nobody.
    const Ref<IHand> pointer = Player::Instance ? Player::Instance->PointerHand() : nullptr;
    const float scroll = right.stick.y;
    if (pointer && scroll != 0 && ScreenPointAlong(m_state.head.position, CursorDirection(input))) {
        right.stick = Vec2(glm::sign(right.stick.x), 0);
        m_state.controllers[pointer->Side() == HandSide::Left ? ControllerSide::Left : ControllerSide::Right].stick.y =
            glm::sign(scroll);
    }
    left.stickClick = keys.HeldOrDown(Key::LeftShift);
    right.stickClick = keys.HeldOrDown(Key::RightShift);
    left.menu = keys.HeldOrDown(Key::Escape);
    for (ControllerSide side : kControllerSides) {
        m_state.controllers[side].lowerFace = side == m_hand && keys.HeldOrDown(Key::Z);
        m_state.controllers[side].upperFace = side == m_hand && keys.HeldOrDown(Key::X);
    }
}

Vec3 DesktopHeadset::CursorDirection(const DesktopInput& input) const {
    const Vec2 half = glm::max(input.ScreenSize(), Vec2(1)) / 2.f;
    const Vec2 offset = glm::clamp(input.MousePosition() - half, -half, half) / half.y;
    return m_state.head.rotation * Normalized(Vec3(offset * std::tan(glm::radians(m_fieldOfView / 2)), 1));
}

TrackedPose DesktopHeadset::PointingPose(ControllerSide side, Vec3 cursorDirection, Vec3 target, float reach) const {
    const auto& [eye, gaze] = m_state.head;
    const Vec3 position = eye + cursorDirection * reach + gaze * ForSide(side, kRightHandAside);
    return {position, LookRotation(target - position, gaze * kUp)};
}

TrackedPose DesktopHeadset::RestingPose(ControllerSide side, std::optional<Vec3> screenPoint) const {
    const Vec3 position = m_state.head.position + FromEuler(0, m_yaw, 0) * ForSide(side, kRightHandRest);
    if (!PointsAtScreens(side)) return {position, FromEuler(kRestingPitch, m_yaw, 0)};
    // A click goes where this hand's ray is, so that must be under the cursor or on no screen at all.
    return {position, screenPoint ? LookRotation(*screenPoint - position) : FromEuler(kLoweredPitch, m_yaw, 0)};
}

}  // namespace orvex
