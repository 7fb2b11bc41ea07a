/*
 * Runs a tween path in stretches. A new target, from a clip or another caller, starts it, and the
 * waypoint callback pauses it on arrival. The last waypoint reached tells whether there is still
 * way to go.
 */
#include "world/movers/path_waypoint_controller.h"

#include "engine/animation/tween/tween_path.h"

namespace orvex {

namespace {

class PathWaypointClipBehaviour : public ClipBehaviour {
public:
    explicit PathWaypointClipBehaviour(int targetWaypoint) : m_targetWaypoint(targetWaypoint) {}

    void OnFrame(const ClipFrame& frame) override {
        if (const auto controller = frame.Bound<PathWaypointController>())
            controller->SetCurrentWaypointTarget(m_targetWaypoint);
    }

private:
    int m_targetWaypoint;
};

}  // namespace

DESCRIBE_TYPE(PathWaypointController) {
    FIELD(m_path);
    FIELD(m_currentWaypointTarget);
    OPERATION(SetCurrentWaypointTarget);
}

void PathWaypointController::OnCreate() {
    if (!m_path) m_path = GetComponent<TweenPath>();
    if (!m_path) return;
    m_path->SetPlayOnEnable(false);
    m_path->OnWaypoint().Subscribe(this, &Self::OnWaypointReached);
}

void PathWaypointController::SetCurrentWaypointTarget(int waypoint) {
    m_currentWaypointTarget = waypoint;
    // A clip calls this each frame, so a path that is playing or has already reached the waypoint
    // is left alone. With 2 last reached, a target of 2 doesn't start it, and 4 does.
    if (m_lastHitWayPoint < waypoint && m_path && !m_path->IsPlaying()) m_path->Play();
}

void PathWaypointController::OnWaypointReached(int waypoint) {
    m_lastHitWayPoint = waypoint;
    if (waypoint == m_currentWaypointTarget) m_path->Pause();
}

DESCRIBE_TYPE(PathWaypointTrack) {}

DESCRIBE_TYPE(PathWaypointClip) { FIELD(m_targetWaypoint); }

std::unique_ptr<ClipBehaviour> PathWaypointClip::CreateBehaviour() {
    return std::make_unique<PathWaypointClipBehaviour>(m_targetWaypoint);
}

}  // namespace orvex
