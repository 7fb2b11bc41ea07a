/*
 * Declares a cursor that stores the latest ray or hit and draws it once a frame, late.
 */
#pragma once

#include "player/pointer/vr_cursor.h"

namespace engine {
class LineRenderer;
}

namespace orvex {

/// The laser from the pointing hand, and the dot where it lands.
class HandPointer : public VRCursor {
    DECLARE_TYPE(HandPointer, VRCursor);

public:
    // OnWhenHitTarget draws on a miss too, but with the other line. Off stops the laser only; the
    // cursor still follows hits.
    enum class LaserBeamBehavior { On, Off, OnWhenHitTarget };

    LaserBeamBehavior CurrentLaserBeamBehavior() const { return m_currentLaserBeamBehavior; }
    void SetCurrentLaserBeamBehavior(LaserBeamBehavior behavior);

    Ref<LineRenderer> ValidTargetLine() const { return m_lineRendererValidTarget; }

    void SetCursorRay(const Object& ray) override;
    void SetCursorStartDest(Vec3 start, Vec3 dest, Vec3 normal) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override { ShowCursor(false); }

    void UpdateLaserBeam(Vec3 start, Vec3 end);
    void ShowCursor(bool shown);
    void OnInputFocusLost();
    void OnInputFocusAcquired();

    Ref<LineRenderer> m_lineRendererValidTarget;
    Ref<LineRenderer> m_lineRendererNoValidTarget;
    Ref<Object> m_cursorVisual;  ///< Optional.
    float m_maxLength = 10;      ///< Metres of laser without a hit.

    LaserBeamBehavior m_currentLaserBeamBehavior = LaserBeamBehavior::On;
    bool m_restoreOnInputAcquired = false;
    Vec3 m_startPoint;
    // Read only on a miss, to work out where the laser ends.
    Vec3 m_forward;
    Vec3 m_endPoint;
    // Whether a hit has followed the latest ray. m_endPoint may be used only while this is set.
    bool m_hitTarget = false;
    Ref<LineRenderer> m_lineRenderer;  ///< The one being written to.
};

}  // namespace orvex
