#pragma once

#include <functional>
#include <memory>

#include "engine/animation/tween/tween_timeline.h"
#include "engine/scene/ref.h"

namespace engine {

/// A timeline that the frame loop advances for as long as its owner and its target live.
class RunningTween final : public TweenTimeline {
public:
    /// Starts a tween that shows nothing yet.
    static std::shared_ptr<RunningTween> Start(const Entity& owner, const Entity& target, float seconds);

    /// Calls `action` on the tweens that `target` has now, and counts the calls that return true.
    static int ForTarget(const Entity& target, const std::function<bool(RunningTween&)>& action);

    bool IsOrphaned() const override { return !owner || !target; }

    /// Wraps game code, so that an exception in it is logged against the owner and the tween goes on.
    Action Guard(Action action) const;

    RefBase owner;
    RefBase target;
    std::function<void(int)> onWaypoint;
    float lastAppendedAt = 0;  ///< Seconds into a sequence.
    bool unscaled = false;
};

}  // namespace engine
