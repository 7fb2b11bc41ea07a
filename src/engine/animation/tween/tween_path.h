#pragma once

#include <vector>

#include "engine/animation/path.h"
#include "engine/animation/tween/authored_tween.h"

namespace engine {

/// An authored path that starts at its object. Played, it carries the object along; others may also just read it.
class TweenPath : public AuthoredTween {
    DECLARE_TYPE(TweenPath, AuthoredTween);

public:
    /// In world space. Relative ones are taken from where the object stood when the path was first played.
    std::vector<Vec3> Waypoints() const;
    bool IsClosed() const { return m_closed; }
    float Length() const;

    /// For a path with a speed, its length over that speed.
    float Duration() const override;

    /// Waypoint 0 is where the object started.
    EventList<int>& OnWaypoint() { return m_onWaypoint; }

private:
    Tween CreateTween() override;
    PathShape Shape() const { return {.type = m_pathType, .closed = m_closed}; }
    const Mat4& Origin() const { return m_playedFrom ? *m_playedFrom : Owner().LocalToWorld(); }

    std::vector<Vec3> m_waypoints;
    bool m_relative = false;  ///< The waypoints are in the object's own frame, and not in the world's.
    PathType m_pathType = PathType::CatmullRom;
    bool m_closed = false;
    float m_speed = 0;  ///< Metres a second. Above 0 it replaces the duration.
    EventList<int> m_onWaypoint;
    std::optional<Mat4> m_playedFrom;
};

}  // namespace engine
