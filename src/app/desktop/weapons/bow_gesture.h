#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

class Bow;

/// Aims a bow, in either hand, by the cursor. The left button sends the other hand to the string and draws it; letting
/// go shoots. A short click still makes a full draw.
class BowGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"KEYS_LEFT_BUTTON", "KEYS_DRAW"}}; }

private:
    enum class Phase { Idle, Reaching, Drawing, Loosing };

    TrackedPose AimingPose(const DesktopFrame& frame, ControllerSide side, const Bow& bow);
    void Advance(const DesktopFrame& frame, const Bow& bow, ControllerSide stringSide);
    TrackedPose StringPose(const Bow& bow, const TrackedPose& bowPose) const;
    void Enter(Phase phase);

    Phase m_phase = Phase::Idle;
    float m_phaseTime = 0;
    bool m_isShotQueued = false;
    CursorAim m_aim;
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
