#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

class CrossBow;

/// Aims every held crossbow by the cursor. A key dips them until they are full.
class CrossbowGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"Q", "KEYS_RELOAD"}}; }

private:
    TrackedPose AimingPose(const DesktopFrame& frame, ControllerSide side, const CrossBow& crossbow);

    CursorAim m_aim;
    PerSide<bool> m_isReloading;
    PerSide<float> m_dip;  ///< 0 on the aim, 1 pointing down.
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
