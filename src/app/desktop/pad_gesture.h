#pragma once

#include "app/desktop/weapons/held_weapon.h"

namespace orvex {

/// Holds the open pad up to be read, with the free fingertip over the cursor. The left button pokes, and drags for as
/// long as it is held.
class PadGesture : public DesktopGesture {
public:
    void Apply(const DesktopFrame& frame) override;
    std::vector<KeyHelpLine> Help() const override { return {{"P", "Open or close the pad"}}; }

private:
    /// The finger only moves sideways in the first and the fourth, so that it goes in and comes out straight.
    enum class Phase { Hovering, Aiming, Entering, Dragging, Leaving, Settling };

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
