#include "app/desktop/weapons/blade_gesture.h"

#include "gameplay/weapons/blade/blade.h"
#include "multiplayer/blades/network_blade.h"

namespace orvex {
namespace {

constexpr float kFruitDistance = 0.85F;  // Metres from the eye.
// Near the cursor's line, the blade also reaches fruit that are nearer or farther than usual.
constexpr Vec3 kHandFromEye{0.12F, -0.21F, 0.3F};
constexpr float kHandFollowShare = 0.8F;  // The wrist does the rest.
constexpr float kStrokeSpeed = 0.5F;      // Metres a second, from which the edge turns at once.
constexpr float kLazyTurn = 900;          // Degrees for each metre of slower movement.
constexpr float kSharpTurn = 80;          // Degrees.
constexpr float kWindUpSeconds = 0.025F;  // The rig's smoothing needs two steps to turn the blade over.
// A blade that is perfectly still never closes its combo.
constexpr float kSwayRadius = 0.002F;
constexpr float kSwayRate = 2;  // Radians a second.

}  // namespace

void BladeGesture::Apply(const DesktopFrame& frame) {
    FollowCursor(frame);
    m_swayPhase = Repeat(m_swayPhase + kSwayRate * frame.delta, kTau);
    for (const ControllerSide side : kControllerSides) {
        TrackedPose& pose = frame.state.controllers[side].pose;
        const bool hasBlade = Held<Blade>(side) || Held<NetworkBlade>(side);
        const bool cuts = hasBlade && side == frame.hand;
        m_blends[side].Apply(pose, cuts ? std::optional(CuttingPose(frame, side)) : std::nullopt, frame.delta);
        if (hasBlade) pose.position += Vec3(std::cos(m_swayPhase), std::sin(m_swayPhase), 0) * kSwayRadius;
    }
}

void BladeGesture::FollowCursor(const DesktopFrame& frame) {
    const Vec3 cursor = Inverse(frame.state.head.rotation) * frame.cursorDirection;
    const Vec3 stroke = Inverse(LookRotation(cursor)) * (cursor - std::exchange(m_cursor, cursor));
    const float travel = Length(stroke) * kFruitDistance;
    const float heading = Degrees(std::atan2(stroke.y, stroke.x));
    m_windUp -= frame.delta;
    if (travel > kStrokeSpeed * frame.delta) {
        if (std::abs(DeltaAngle(m_edgeAngle, heading)) > kSharpTurn && m_windUp <= -kWindUpSeconds) {
            m_windUp = kWindUpSeconds;
        }
        m_edgeAngle = heading;
    } else {
        m_edgeAngle = MoveTowardsAngle(m_edgeAngle, heading, kLazyTurn * travel);
    }
    if (m_windUp <= 0) m_aim = cursor;
}

TrackedPose BladeGesture::CuttingPose(const DesktopFrame& frame, ControllerSide side) const {
    const TrackedPose& head = frame.state.head;
    const Quat view = head.rotation * LookRotation(m_aim);
    const Vec3 hand = BesideEye(frame, side, Slerp(head.rotation, view, kHandFollowShare), kHandFromEye);
    const Vec3 steel = Normalized(head.position + view * kForward * kFruitDistance - hand);
    const Vec3 stroke = view * Vec3(std::cos(Radians(m_edgeAngle)), std::sin(Radians(m_edgeAngle)), 0);
    return {hand, LookRotation(ProjectOnPlane(stroke, steel), steel)};
}

}  // namespace orvex
