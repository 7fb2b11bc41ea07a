/*
 * Feeds authored waypoints to `Tweens::FollowPath` and passes its waypoint reports on to the event
 * list. Length, duration and relative waypoints are all measured from the same origin.
 */
#include "engine/animation/tween/tween_path.h"

#include "engine/animation/tween/tweens.h"

namespace engine {

DESCRIBE_TYPE(TweenPath) {
    FIELD(m_waypoints).Required();
    FIELD(m_relative);
    FIELD(m_pathType);
    FIELD(m_closed);
    FIELD(m_speed);
    FIELD(m_onWaypoint);
}

std::vector<Vec3> TweenPath::Waypoints() const {
    std::vector<Vec3> waypoints = m_waypoints;
    if (m_relative) {
        for (Vec3& waypoint : waypoints) waypoint = TransformPoint(Origin(), waypoint);
    }
    return waypoints;
}

float TweenPath::Length() const { return Path::From(Vec3(Origin()[3]), Waypoints(), Shape()).Length(); }

float TweenPath::Duration() const { return m_speed > 0 ? Length() / m_speed : AuthoredTween::Duration(); }

Tween TweenPath::CreateTween() {
    // Set before the waypoints and duration are worked out. On a replay `Origin()` already returns
    // the stored matrix, so relative waypoints do not drift.
    m_playedFrom = Mat4(Origin());
    return Tweens::FollowPath(*this, Owner(), Waypoints(), Shape(), Duration()).OnWaypoint([this](int waypoint) {
        m_onWaypoint.Raise(waypoint);
    });
}

}  // namespace engine
