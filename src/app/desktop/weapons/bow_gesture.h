#pragma once

#include <optional>

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

class Arrow;
class Bow;
class NetworkBow;

/// What drawing needs of a bow, whether the player holds it alone or in a session.
struct DrawnBow {
    static std::optional<DrawnBow> Of(const Ref<Object>& held);

    Vec3 nock;  ///< Where the arrow rests, in the bow's axes.
    const Object& stringStart;
    const Object& stringEnd;
    float pull;                    ///< 0 to 1.
    float speed;                   ///< Of an arrow at full draw, in metres a second.
    const Arrow* arrow = nullptr;  ///< Its lift; none for a session's arrow, which only falls.
};

/// Aims a bow, in either hand, by the cursor. The left button raises it, sends the other hand to the string and draws
/// it; letting go shoots. A short click still makes a full draw. Between shots the bow rests low at the side.
class BowGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"KEYS_LEFT_BUTTON", "KEYS_DRAW"}}; }

private:
    enum class Phase { Idle, Reaching, Drawing, Loosing };

    /// At that place beside the eye in the axes of `view`, upright in them but for the upper limb leant out by `cant`.
    static TrackedPose BowPose(const DesktopFrame& frame, ControllerSide side, Quat view, Vec3 gripFromEye, float cant);
    /// Towards what the cursor points at.
    TrackedPose AimingPose(const DesktopFrame& frame, ControllerSide side, const DrawnBow& bow) const;
    void Advance(const DesktopFrame& frame, const DrawnBow& bow, ControllerSide stringSide);
    TrackedPose StringPose(const DrawnBow& bow, const TrackedPose& bowPose) const;
    void Enter(Phase phase);

    Phase m_phase = Phase::Idle;
    float m_phaseTime = 0;
    bool m_isShotQueued = false;
    float m_raised = 0;  ///< From resting, 0, to aiming, 1.
    CursorAim m_aim;
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
