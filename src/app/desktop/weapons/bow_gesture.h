#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

class Bow;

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
    TrackedPose AimingPose(const DesktopFrame& frame, ControllerSide side, const Bow& bow) const;
    void Advance(const DesktopFrame& frame, const Bow& bow, ControllerSide stringSide);
    TrackedPose StringPose(const Bow& bow, const TrackedPose& bowPose) const;
    void Enter(Phase phase);

    Phase m_phase = Phase::Idle;
    float m_phaseTime = 0;
    bool m_isShotQueued = false;
    float m_raised = 0;  ///< From resting, 0, to aiming, 1.
    CursorAim m_aim;
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
