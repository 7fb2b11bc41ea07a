/*
 * Draws a laser and a cursor from what was reported last. SetCursorRay starts over with a miss,
 * SetCursorStartDest may then turn it into a hit, and OnLateFrame draws the outcome, so the calls
 * must come in that order. Input focus switches the whole object off and on again.
 */
#include "player/pointer/hand_pointer.h"

#include "engine/input/headset.h"
#include "engine/render/components/line_renderer.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

void Switch(const Ref<LineRenderer>& laser, bool on) {
    if (laser) laser->SetEnabled(on);
}

}  // namespace

DESCRIBE_TYPE(HandPointer) {
    type.SetOrder(kAfterEverythingHasMoved);
    FIELD(m_lineRendererValidTarget);
    FIELD(m_lineRendererNoValidTarget);
    FIELD(m_cursorVisual);
    FIELD(m_maxLength);
}

void HandPointer::OnCreate() {
    m_lineRenderer = GetComponent<LineRenderer>();
    Switch(m_lineRendererValidTarget, false);
    Switch(m_lineRendererNoValidTarget, false);
}

void HandPointer::OnStart() {
    ShowCursor(false);
    SetCurrentLaserBeamBehavior(LaserBeamBehavior::OnWhenHitTarget);
    Headset::Get().OnInputFocusLost.Subscribe(this, &HandPointer::OnInputFocusLost);
    Headset::Get().OnInputFocusAcquired.Subscribe(this, &HandPointer::OnInputFocusAcquired);
}

void HandPointer::SetCurrentLaserBeamBehavior(LaserBeamBehavior behavior) {
    m_currentLaserBeamBehavior = behavior;
    Switch(m_lineRenderer, behavior == LaserBeamBehavior::On);
    Switch(m_lineRendererValidTarget, false);
    // Starts with the look of a miss; UpdateLaserBeam chooses between the two lines again in the
    // next late frame.
    Switch(m_lineRendererNoValidTarget, behavior == LaserBeamBehavior::OnWhenHitTarget);
    if (m_lineRendererValidTarget) m_lineRenderer = m_lineRendererValidTarget;
    if (m_lineRendererNoValidTarget) m_lineRenderer = m_lineRendererNoValidTarget;
}

void HandPointer::SetCursorRay(const Object& ray) {
    m_startPoint = ray.Position();
    m_forward = ray.Forward();
    m_hitTarget = false;
}

void HandPointer::SetCursorStartDest(Vec3 start, Vec3 dest, Vec3 /*normal*/) {
    m_startPoint = start;
    m_endPoint = dest;
    m_hitTarget = true;
}

void HandPointer::OnLateFrame() {
    // On a miss from (0, 1, 0) along (0, 0, 1) with a length of 10, the laser ends at (0, 1, 10).
    UpdateLaserBeam(m_startPoint, m_hitTarget ? m_endPoint : m_startPoint + m_forward * m_maxLength);
    if (m_hitTarget && m_cursorVisual) m_cursorVisual->SetPosition(m_endPoint);
    ShowCursor(m_hitTarget);
}

void HandPointer::UpdateLaserBeam(Vec3 start, Vec3 end) {
    // SetCurrentLaserBeamBehavior has already switched the lines off, so there is nothing to undo
    // here.
    if (m_currentLaserBeamBehavior == LaserBeamBehavior::Off) return;
    if (m_currentLaserBeamBehavior == LaserBeamBehavior::OnWhenHitTarget) {
        Switch(m_lineRendererValidTarget, m_hitTarget);
        Switch(m_lineRendererNoValidTarget, !m_hitTarget);
        m_lineRenderer = m_hitTarget ? m_lineRendererValidTarget : m_lineRendererNoValidTarget;
    }
    if (m_lineRenderer) m_lineRenderer->SetPositions(std::array{start, end});
}

void HandPointer::ShowCursor(bool shown) {
    if (m_cursorVisual) m_cursorVisual->SetActive(shown);
}

void HandPointer::OnInputFocusLost() {
    // An object that is already inactive must not set the flag, or regaining focus would wake it.
    if (!Owner().IsActive()) return;
    m_restoreOnInputAcquired = true;
    Owner().SetActive(false);
}

void HandPointer::OnInputFocusAcquired() {
    const bool isBlocked = Player::Instance && Player::Instance->UIInteractionBlock.IsLocked();
    // The exchange stands first so that the flag is cleared even while the block is locked.
    if (std::exchange(m_restoreOnInputAcquired, false) && !isBlocked) Owner().SetActive(true);
}

}  // namespace orvex
