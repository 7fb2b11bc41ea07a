#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

/// Empty unless the pad is open.
Ref<IHand> PokingHand();

/// Holds the open pad up to be read, with the free hand waiting below it. The left button pokes at the cursor, and
/// drags for as long as it is held; the up and down arrows scroll the list under the cursor.
class PadGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"P", "KEYS_PAD"}, {"KEYS_UP_DOWN", "KEYS_SCROLL"}}; }

private:
    /// The finger stands still before it goes in and after it has come out, so that both strokes read as straight.
    enum class Phase { Hovering, Reaching, Aiming, Entering, Dragging, Leaving, Settling };

    /// In the screen's axes.
    Vec3 MoveFingertip(const DesktopFrame& frame, Vec2 cursor);

    Phase m_phase = Phase::Hovering;
    int m_phaseFrames = 0;
    float m_phaseTime = 0;
    Vec2 m_tip;
    std::optional<Vec2> m_queuedPoke;  ///< A click that came while the last one was still under way.
    PerSide<PoseBlend> m_blends;
};

}  // namespace orvex
