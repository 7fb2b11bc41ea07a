/*
 * Drives the rig from keyboard and mouse. Each frame first settles whether the cursor is captured;
 * without capture, or during input playback, it goes no further. Otherwise it overwrites the
 * inherited movement settings, flies, runs the parent's frame, and turns the view last.
 */
#include "player/locomotion/player_movement_controller_fps.h"

#include "engine/input/desktop_input.h"
#include "player/input/input_playback.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

constexpr float kMaxPitch = 85;

constexpr std::pair<Key, Vec3> kFlyKeys[] = {
    {Key::LeftArrow, kLeft}, {Key::RightArrow, kRight}, {Key::UpArrow, kForward},
    {Key::DownArrow, kBack}, {Key::KeypadPlus, kUp},    {Key::KeypadMinus, kDown},
};

}  // namespace

DESCRIBE_TYPE(PlayerMovementControllerFPS) {
    FIELD(m_fpsMovementSpeed);
    FIELD(m_lookSpeed);
    FIELD(m_enableMouseCapture);
    FIELD(m_defaultHeadPosition);
    FIELD(m_crouchedHeadPosition);
}

void PlayerMovementControllerFPS::OnFrame() {
    const DesktopInput& input = DesktopInput::Get();
    const DesktopInput::Keyboard& keys = input.Keys();
    if (keys.Down(Key::Tab) || keys.Down(Key::Escape)) {
        LockCursor(false);
    } else if (m_enableMouseCapture && input.MouseButtons().Down(MouseButton::Left)) {
        LockCursor(true);
    }
    if (!input.IsCursorLocked() || *InputPlayback::IsPlaying) return;

    if (keys.Down(Key::C)) Crouch(true);
    if (keys.Up(Key::C)) Crouch(false);
    // Fly reads this speed too, so Shift doubles it there as well: 6 becomes 12 by default. This
    // and the switches below are set before the parent's frame so that it runs with them.
    m_movementSpeed = keys.Held(Key::LeftShift) ? 2 * m_fpsMovementSpeed : m_fpsMovementSpeed;
    m_hmdRotatesPlayer = m_enableRotation = m_smoothRotation = m_useHandDirectionForMovement = false;
    m_enableContinuousMovement = !Rig().LocomotionBlock.IsLocked();

    Fly();
    Super::OnFrame();
    if (*MouseRotationEnabled) Look();
}

void PlayerMovementControllerFPS::OnDestroy() {
    Super::OnDestroy();
    LockCursor(false);
}

void PlayerMovementControllerFPS::LockCursor(bool locked) { DesktopInput::Get().SetCursorLocked(locked); }

void PlayerMovementControllerFPS::Crouch(bool isCrouched) {
    m_cameraRig->SetLocalPosition(isCrouched ? m_crouchedHeadPosition : m_defaultHeadPosition);
}

Vec2 PlayerMovementControllerFPS::GetPrimaryAxis() {
    m_selectedHand = Rig().RightHand();
    const DesktopInput& input = DesktopInput::Get();
    // Keeps diagonals no faster than straight lines: (1, 1) becomes about (0.71, 0.71). A partial
    // deflection such as (0.3, 0) also comes out at full length.
    return Normalized(Vec2(input.Axis("Horizontal"), input.Axis("Vertical")));
}

void PlayerMovementControllerFPS::Fly() {
    for (const auto& [key, direction] : kFlyKeys) {
        if (!DesktopInput::Get().Keys().Held(key)) continue;
        // Directions are the rig's own, and held keys add up, so opposite ones cancel out.
        Owner().Translate(Owner().TransformDirection(direction) * m_movementSpeed * Time::Delta());
    }
}

void PlayerMovementControllerFPS::Look() {
    const DesktopInput& input = DesktopInput::Get();
    // The pitch is accumulated and clamped: from 84, an axis of -1 at a speed of 2 gives 86, cut
    // to 85. It tilts the head alone while the yaw turns the rig, so looking up does not tilt the
    // flying directions.
    m_rotationX = Clamp(m_rotationX - input.Axis("Mouse Y") * m_lookSpeed, -kMaxPitch, kMaxPitch);
    Head().SetLocalRotation(AngleAxis(m_rotationX, kRight));
    Owner().Rotate(AngleAxis(input.Axis("Mouse X") * m_lookSpeed, kUp));
}

}  // namespace orvex
