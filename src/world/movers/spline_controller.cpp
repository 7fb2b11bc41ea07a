/*
 * Places an object on a spline by its share of the way and turns it to face as its mode asks. The
 * frame, late-frame and physics callbacks all go to Update, which acts on the one that was chosen.
 * It moves the object first, because the look target is worked out from the last two positions.
 */
#include "world/movers/spline_controller.h"

#include "core/events/flow_events.h"
#include "engine/animation/spline.h"
#include "engine/physics/rigidbody.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(SplineController) {
    FIELD(m_splineComputers);
    FIELD(m_updateType);
    FIELD(m_rotationMode);
    FIELD(m_lookAtTarget);
    FIELD(m_splinePercentage);
    FIELD(m_updatePositionOnSpline);
    OPERATION(SetSplinePercentage);
    OPERATION(SetPositionUpdate);
    OPERATION(UseNextAvailableSpline);
    OPERATION(ResetCurrentSplineIndex);
}

void SplineController::OnCreate() {
    m_rigidbody = GetComponent<Rigidbody>();
    m_previousPosition = m_currentPosition = Owner().Position();
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Self::OnGamePaused);
}

void SplineController::OnGamePaused(const GameEventGamePaused& event) { m_isGamePaused = event.m_isPaused; }

void SplineController::SetSplinePercentage(float percentage) {
    // The position history isn't touched here, so the next update that matches still sees a new
    // share and records the step for the facing.
    if (percentage == m_splinePercentage || m_isGamePaused) return;
    m_splinePercentage = percentage;
    if (const std::optional<Vec3> point = PointOnSpline()) Owner().SetPosition(*point);
}

void SplineController::UseNextAvailableSpline() {
    if (m_currentSplineIndex + 1 < m_splineComputers.size()) ++m_currentSplineIndex;
}

std::optional<Vec3> SplineController::PointOnSpline() const {
    // An empty result means "stay put", and callers must check for it.
    if (m_splineComputers.empty() || m_splinePercentage < 0 || m_splinePercentage > 1) return {};
    return m_splineComputers[m_currentSplineIndex]->PositionAt(m_splinePercentage);
}

void SplineController::Update(UpdateType timing) {
    if (timing != m_updateType || !m_updatePositionOnSpline) return;
    UpdatePosition();
    const std::optional<Vec3> target = LookTarget();
    if (!target) return;
    const Quat rotation = LookRotation(*target - m_currentPosition);
    m_rigidbody ? m_rigidbody->MoveRotation(rotation) : Owner().SetRotation(rotation);
}

void SplineController::UpdatePosition() {
    // An unchanged share keeps both positions, and so the facing, as they were. The initial -1
    // lets a share of 0 through the first time.
    if (m_splinePercentage == m_lastEvaluatedSplinePercentage) return;
    const std::optional<Vec3> point = PointOnSpline();
    if (!point) return;
    m_lastEvaluatedSplinePercentage = m_splinePercentage;
    m_previousPosition = std::exchange(m_currentPosition, *point);
    m_rigidbody ? m_rigidbody->MovePosition(*point) : Owner().SetPosition(*point);
}

std::optional<Vec3> SplineController::LookTarget() const {
    // The last step is added once more: after going from 2 to 5 the target is 8, which lies 3
    // ahead.
    if (m_rotationMode == RotationMode::LookForward) return m_currentPosition * 2.0F - m_previousPosition;
    if (m_rotationMode == RotationMode::LookBackward) return m_previousPosition;
    if (m_rotationMode == RotationMode::LookAtPlayer && Player::Instance) return Player::Instance->HeadPosition();
    if (m_rotationMode == RotationMode::LookAtTarget && m_lookAtTarget) return m_lookAtTarget->Position();
    return {};
}

}  // namespace orvex
