#pragma once

#include <functional>
#include <vector>

#include "engine/animation/path.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/wobble.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace engine {

class Entity;
class Object;

/// Starts tweens. Each plays from the next tween stage, with the default ease unless it says otherwise, and goes on
/// while its object is hidden. It is dropped, without callbacks, when its `owner` or its `target` is destroyed, so its
/// functions may capture the owner. Without a `target`, the owner is the target.
class Tweens {
public:
    template <class T>
    using Setter = std::function<void(T)>;

    static Tween Float(const Entity& owner, float from, float to, float seconds, Setter<float> set);
    static Tween Int(const Entity& owner, int from, int to, float seconds, Setter<int> set);
    static Tween Vector(const Entity& owner, Vec3 from, Vec3 to, float seconds, Setter<Vec3> set);
    static Tween Tint(const Entity& owner, Color from, Color to, float seconds, Setter<Color> set);
    static Tween Delay(const Entity& owner, float seconds, Tween::Action action);

    // These start from wherever the target is when their delay is over. Turns take the short way round.
    static Tween Move(const Entity& owner, Object& target, Vec3 to, float seconds);
    static Tween LocalMove(const Entity& owner, Object& target, Vec3 to, float seconds);
    static Tween Rotate(const Entity& owner, Object& target, Quat to, float seconds);
    static Tween LocalRotate(const Entity& owner, Object& target, Quat to, float seconds);
    static Tween Scale(const Entity& owner, Object& target, Vec3 to, float seconds);

    /// Linear. It ends on the scale that it began with.
    static Tween PunchScale(const Entity& owner, Object& target, const Punch& punch, float seconds);
    /// Linear. It hands `set` offsets that end at zero.
    static Tween ShakeOffset(const Entity& owner, const Shake& shake, float seconds, Setter<Vec3> set);

    /// Moves `target`, without turning it, from where it is through waypoints in world space. `seconds` is for a pass.
    static Tween FollowPath(const Entity& owner, Object& target, std::vector<Vec3> waypoints, PathShape shape,
                            float seconds);
    static Tween FollowPathAtSpeed(const Entity& owner, Object& target, std::vector<Vec3> waypoints, PathShape shape,
                                   float metresPerSecond);

    /// An empty, linear sequence, to `Append` and `Join` other tweens to.
    static Tween Sequence(const Entity& owner);

    // Each acts on the tweens of one target, those within sequences aside, and returns how many it changed.
    static int Kill(const Entity& target, bool complete = false);
    static int Pause(const Entity& target);
    static int Resume(const Entity& target);
};

}  // namespace engine
