/*
 * Starts running tweens and gives each the functions that show it. Value tweens hand a blend of
 * two given values to a setter; pose tweens read their start in `begin`, once the delay is over,
 * and write to the target in `apply`. Paths go through a walker that also reports waypoints. The
 * bulk calls at the end visit the tweens of one target and count those that they change.
 */
#include "engine/animation/tween/tweens.h"

#include <utility>

#include "engine/animation/tween/running_tween.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// The owner stands in as the target, so calls such as `Tweens::Pause` find this tween through the
// owner.
Tween StartValue(const Entity& owner, float seconds, std::function<void(float)> apply) {
    const auto tween = RunningTween::Start(owner, owner, seconds);
    tween->apply = std::move(apply);
    return Tween(tween);
}

/// `show` gives the value for the start value and an eased fraction.
template <class T, class Show>
Tween StartPose(const Entity& owner, Object& target, T (Transform::*get)() const, void (Transform::*set)(T),
                float seconds, Show show) {
    const auto tween = RunningTween::Start(owner, target, seconds);
    // Shared, because `begin` fills it in and `apply`, a separate function object, reads it later.
    const auto from = std::make_shared<T>();
    tween->begin = [from, &target, get] { *from = (target.*get)(); };
    tween->apply = [from, &target, set, show](float t) { (target.*set)(show(*from, t)); };
    return Tween(tween);
}

auto Towards(Vec3 to) {
    // Exactly 1 returns `to` itself, free of rounding; other fractions may lie outside 0 to 1 when
    // the ease overshoots.
    return [to](Vec3 from, float t) { return t == 1 ? to : LerpUnclamped(from, to, t); };
}

auto Towards(Quat to) {
    return [to](Quat from, float t) { return SlerpUnclamped(from, to, t); };
}

/// Carries an object along a path and reports the waypoints.
class PathWalk {
public:
    // The tween's own functions hold the walk, so it refers back by plain reference; a shared
    // pointer would be a cycle that keeps both alive.
    PathWalk(Object& target, RunningTween& tween) : m_target(target), m_tween(tween) {}

    void Begin(Path path) { m_path = std::move(path); }

    void Show(float fraction) {
        // Must come before `m_fraction` is replaced, as it needs to know where the walk stood.
        if (fraction < m_fraction) StepBack(fraction);
        m_fraction = fraction;
        m_target.SetPosition(m_path.PointAt(fraction));
        // Showing the start reports nothing, so waypoint 0 is first reported once the walk has
        // moved off.
        if (fraction > 0) ReportWaypoints(fraction);
    }

private:
    void StepBack(float fraction) {
        // A new pass that restarts reports every stop again. The loop below would miss waypoint 0,
        // since a first step to 0.1 is already past its fraction. Otherwise only stops at or
        // beyond the new fraction are taken back: from 0.8 to 0.3, a stop at 0.5 will be reported
        // again and one at 0.2 will not.
        if (m_tween.loopType == LoopType::Restart && m_fraction == 1 && !m_tween.backwards) m_nextStop = 0;
        while (m_nextStop > 0 && m_path.FractionAtStop(m_nextStop - 1) >= fraction) --m_nextStop;
    }

    void ReportWaypoints(float fraction) {
        const bool wasPlaying = m_tween.playing;
        while (m_nextStop < m_path.StopCount() && m_path.FractionAtStop(m_nextStop) <= fraction) {
            // Counted before the call, so that a callback which shows the walk again does not get
            // the same stop twice.
            const int stop = m_nextStop++;
            if (m_tween.onWaypoint) m_tween.onWaypoint(stop);
            // If the callback moved the walk elsewhere, that later position stands and the
            // remaining stops of this step are dropped.
            if (m_tween.IsKilled() || m_tween.IsOrphaned() || m_fraction != fraction) return;
            // Only a pause made by the callback counts, not one from before. If a step reached
            // 0.55 and the stop is at 0.5, the target is put back to 0.5.
            if (wasPlaying && !m_tween.playing) {
                m_target.SetPosition(m_path.PointAt(m_path.FractionAtStop(stop)));
                return;
            }
        }
    }

    Object& m_target;
    RunningTween& m_tween;
    Path m_path;
    float m_fraction = 0;
    int m_nextStop = 0;
};

}  // namespace

Tween Tweens::Float(const Entity& owner, float from, float to, float seconds, Setter<float> set) {
    return StartValue(owner, seconds, [=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); });
}

Tween Tweens::Int(const Entity& owner, int from, int to, float seconds, Setter<int> set) {
    // A double, since the difference of two ints may not fit in an int. Values round to the
    // nearest: 0 to 10 at 0.26 gives 3.
    const double span = static_cast<double>(to) - from;
    return StartValue(owner, seconds, [=](float t) { set(static_cast<int>(std::lrint(from + span * t))); });
}

Tween Tweens::Vector(const Entity& owner, Vec3 from, Vec3 to, float seconds, Setter<Vec3> set) {
    return StartValue(owner, seconds, [=](float t) { set(Towards(to)(from, t)); });
}

Tween Tweens::Tint(const Entity& owner, Color from, Color to, float seconds, Setter<Color> set) {
    return StartValue(owner, seconds, [=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); });
}

Tween Tweens::Delay(const Entity& owner, float seconds, Tween::Action action) {
    // Without an `apply` only the clock runs. The wait is the length of the pass, not the tween's
    // delay.
    return StartValue(owner, seconds, nullptr).OnComplete(std::move(action));
}

Tween Tweens::Move(const Entity& owner, Object& target, Vec3 to, float seconds) {
    return StartPose(owner, target, &Transform::Position, &Transform::SetPosition, seconds, Towards(to));
}

Tween Tweens::LocalMove(const Entity& owner, Object& target, Vec3 to, float seconds) {
    return StartPose(owner, target, &Transform::LocalPosition, &Transform::SetLocalPosition, seconds, Towards(to));
}

Tween Tweens::Rotate(const Entity& owner, Object& target, Quat to, float seconds) {
    return StartPose(owner, target, &Transform::Rotation, &Transform::SetRotation, seconds, Towards(to));
}

Tween Tweens::LocalRotate(const Entity& owner, Object& target, Quat to, float seconds) {
    return StartPose(owner, target, &Transform::LocalRotation, &Transform::SetLocalRotation, seconds, Towards(to));
}

Tween Tweens::Scale(const Entity& owner, Object& target, Vec3 to, float seconds) {
    return StartPose(owner, target, &Transform::LocalScale, &Transform::SetLocalScale, seconds, Towards(to));
}

Tween Tweens::PunchScale(const Entity& owner, Object& target, const Punch& punch, float seconds) {
    const auto punched = [punch, seconds](Vec3 from, float t) { return from + punch.OffsetAt(t, seconds); };
    // Any other ease would squeeze and stretch the swings, which carry their own timing.
    return StartPose(owner, target, &Transform::LocalScale, &Transform::SetLocalScale, seconds, punched)
        .SetEase(Ease::Linear);
}

Tween Tweens::ShakeOffset(const Entity& owner, const Shake& shake, float seconds, Setter<Vec3> set) {
    // Drawn once and copied into the function, so every pass repeats the same shake.
    const ShakePattern pattern(shake, seconds);
    return StartValue(owner, seconds, [=](float t) { set(pattern.OffsetAt(t)); }).SetEase(Ease::Linear);
}

Tween Tweens::FollowPath(const Entity& owner, Object& target, std::vector<Vec3> waypoints, PathShape shape,
                         float seconds) {
    const auto tween = RunningTween::Start(owner, target, seconds);
    const auto walk = std::make_shared<PathWalk>(target, *tween);
    tween->begin = [walk, &target, waypoints = std::move(waypoints), shape] {
        // Built when the delay is over, so the path starts from where the target is by then.
        walk->Begin(Path::From(target.Position(), waypoints, shape));
    };
    tween->apply = [walk](float t) { walk->Show(t); };
    return Tween(tween);
}

Tween Tweens::FollowPathAtSpeed(const Entity& owner, Object& target, std::vector<Vec3> waypoints, PathShape shape,
                                float metresPerSecond) {
    // Measured at the call, from the target's present position: 12 m at 3 m/s makes a pass of 4 s.
    const float length = Path::From(target.Position(), waypoints, shape).Length();
    return FollowPath(owner, target, std::move(waypoints), shape,
                      metresPerSecond > 0 ? length / metresPerSecond : kInfinity);
}

// It has no length of its own; nesting a part makes it grow.
Tween Tweens::Sequence(const Entity& owner) { return StartValue(owner, 0, nullptr).SetEase(Ease::Linear); }

int Tweens::Kill(const Entity& target, bool complete) {
    return RunningTween::ForTarget(target, [complete](RunningTween& tween) {
        if (complete) tween.Complete();
        // Still needed after completing, for endless tweens and those with auto-kill off. On one
        // already killed it does nothing.
        tween.Kill();
        return true;
    });
}

int Tweens::Pause(const Entity& target) {
    // Returns the former state, so tweens that were already paused are not counted.
    return RunningTween::ForTarget(target, [](RunningTween& tween) { return std::exchange(tween.playing, false); });
}

int Tweens::Resume(const Entity& target) {
    return RunningTween::ForTarget(
        target, [](RunningTween& tween) { return !tween.IsComplete() && !std::exchange(tween.playing, true); });
}

}  // namespace engine
