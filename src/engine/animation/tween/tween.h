#pragma once

#include <functional>
#include <memory>

#include "engine/animation/ease.h"
#include "engine/animation/tween/loop_type.h"

namespace engine {

class Curve;
class RunningTween;

/// A handle to an eased change that `Tweens` started. It reads as empty once the tween is killed, which by default
/// follows its completion, and every call on an empty handle does nothing. The tween runs on without its handles.
///
///     m_slide = Tweens::LocalMove(*this, *m_door, open, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Latch(); });
class Tween {
public:
    using Action = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<RunningTween> tween) : m_tween(std::move(tween)) {}

    explicit operator bool() const { return Lock() != nullptr; }

    // Settings, for use before its first frame.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;
    Tween SetDelay(float seconds) const;
    /// `passes` counts the first one, or is `kEndlessLoops`.
    Tween SetLoops(int passes, LoopType type = LoopType::Restart) const;
    /// Makes it run on the unscaled clock.
    Tween SetUnscaled(bool unscaled = true) const;
    /// Off, it can be restarted after it completes, until it is killed or its owner is destroyed.
    Tween SetAutoKill(bool autoKill) const;

    // Each replaces the earlier callback of its kind. None is called once the owner or the target is destroyed.
    /// When the delay is over.
    Tween OnStart(Action action) const;
    Tween OnUpdate(Action action) const;
    /// After each pass but the last.
    Tween OnLoop(Action action) const;
    Tween OnComplete(Action action) const;
    Tween OnKill(Action action) const;
    /// For a path, as it runs forwards. Waypoint 0 is where the move began. Pausing here stops exactly on the waypoint.
    Tween OnWaypoint(std::function<void(int)> action) const;

    // For a sequence, which takes `part` over: settle the part's delay and loops first.
    Tween Append(const Tween& part) const;
    /// Runs `part` alongside the one appended last.
    Tween Join(const Tween& part) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action action) const;

    void Pause() const;
    void Resume() const;
    void PlayForwards() const;
    /// Runs from where it is back to its start, and pauses there.
    void PlayBackwards() const;
    /// Shows its start and pauses.
    void Rewind() const;
    void Restart() const;
    /// Jumps to the end, callbacks included. An endless tween has no end, and is left alone.
    void Complete() const;
    /// False if there was nothing to kill.
    bool Kill(bool complete = false) const;

    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, over all passes and without the delay.
    float Elapsed() const;

private:
    std::shared_ptr<RunningTween> Lock() const;

    template <class Change>
    Tween Edit(Change change) const;

    std::weak_ptr<RunningTween> m_tween;
};

}  // namespace engine
