#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

/// Lays the active hand's blade across the cursor's line where fruit fly, with its edge towards where the cursor goes.
/// So a flick cuts what it crosses, and a slow push only knocks it away.
class BladeGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"KEYS_FLICK", "KEYS_CUT"}}; }

private:
    void FollowCursor(const DesktopFrame& frame);
    TrackedPose CuttingPose(const DesktopFrame& frame, ControllerSide side) const;

    // In the head's axes, so that looking around is no stroke.
    Vec3 m_cursor = kForward;
    Vec3 m_aim = kForward;
    float m_edgeAngle = -135;  ///< Degrees anticlockwise from the screen's right.
    float m_windUp = 0;        ///< Seconds for which the blade waits for its edge to come round.
    float m_swayPhase = 0;
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
