#pragma once

#include "core/prelude.h"
#include "engine/animation/sequencer/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class TweenPath;
}  // namespace engine

namespace orvex {

/// Plays a path only as far as a waypoint, and waits there for a later one.
class PathWaypointController : public Component {
    DECLARE_TYPE(PathWaypointController, Component);

public:
    int CurrentWaypointTarget() const { return m_currentWaypointTarget; }
    void SetCurrentWaypointTarget(int waypoint);

private:
    void OnCreate() override;
    void OnWaypointReached(int waypoint);

    Ref<TweenPath> m_path;  ///< Without one, that of its object.
    int m_currentWaypointTarget = 0;

    int m_lastHitWayPoint = 0;
};

/// A track of `PathWaypointClip`s, bound to a `PathWaypointController`.
class PathWaypointTrack : public SequenceTrack {
    DECLARE_TYPE(PathWaypointTrack, SequenceTrack);
};

/// Sends the track's object on to a waypoint.
class PathWaypointClip : public SequenceClip {
    DECLARE_TYPE(PathWaypointClip, SequenceClip);

public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour() override;

private:
    int m_targetWaypoint = 0;
};

}  // namespace orvex
