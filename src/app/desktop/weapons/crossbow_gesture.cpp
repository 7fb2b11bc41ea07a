/*
 * Points each held crossbow at what the cursor is on, and tips it down while it reloads. Both
 * hands share one aim, which is updated once before either pose is built, but each has its own dip
 * and blend.
 */
#include "app/desktop/weapons/crossbow_gesture.h"

#include "gameplay/weapons/crossbow/crossbow.h"

namespace orvex {
namespace {

constexpr Vec3 kGripFromEye{0.2F, -0.25F, 0.45F};
constexpr float kDipSeconds = 0.14F;
constexpr float kDipPitch = 75;  // Degrees below level.

}  // namespace

void CrossbowGesture::Apply(const DesktopFrame& frame) {
    if (Held<CrossBow>(ControllerSide::Left) || Held<CrossBow>(ControllerSide::Right)) m_aim.Update(frame);
    for (const ControllerSide side : kControllerSides) {
        const Ref<CrossBow> crossbow = Held<CrossBow>(side);
        // A tap of the key lasts until the crossbow is full or gone from the hand. Holding the key
        // keeps it down even when full.
        const bool staysDown = m_isReloading[side] && crossbow && !crossbow->IsFull();
        m_isReloading[side] = staysDown || frame.input.Keys().HeldOrDown(Key::Q);
        m_dip[side] = MoveTowards(m_dip[side], m_isReloading[side] ? 1 : 0, frame.delta / kDipSeconds);
        m_blends[side].Apply(frame.state.controllers[side].pose,
                             crossbow ? std::optional(AimingPose(frame, side, *crossbow)) : std::nullopt, frame.delta);
    }
}

TrackedPose CrossbowGesture::AimingPose(const DesktopFrame& frame, ControllerSide side, const CrossBow& crossbow) {
    const Quat view = CursorView(frame);
    const Vec3 grip = BesideEye(frame, side, view, kGripFromEye);
    const Vec3 muzzle = grip + view * crossbow.Muzzle().LocalPosition();
    const Quat aimed =
        LookRotation(m_aim.DirectionFrom(muzzle, &*crossbow.BoltTemplate(), crossbow.BoltSpeed()), view * kUp);
    // The dipped pose keeps the view's heading but not its pitch, so it ends 75 degrees below
    // level wherever the player looks.
    return {grip, Slerp(aimed, FromEuler(kDipPitch, ToEuler(view).y, 0), SmoothStep(0, 1, m_dip[side]))};
}

}  // namespace orvex
