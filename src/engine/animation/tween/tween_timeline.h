#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/animation/tween/loop_type.h"
#include "engine/math/curve.h"

namespace engine {

/// The clock of one tween: it turns time into eased fractions and callbacks. A callback may kill, pause or restart
/// the timeline that calls it.
class TweenTimeline {
public:
    using Action = std::function<void()>;

    virtual ~TweenTimeline() = default;

    /// Moves on by `seconds`, or back while `backwards` is set.
    void Advance(float seconds);
    void Complete();

    /// Shows the start again. Start values that were read from the target are kept.
    void Rewind();
    void Kill();

    /// Makes `child` run `start` seconds into each pass of this timeline, which grows to hold it.
    void Nest(std::shared_ptr<TweenTimeline> child, float start);

    /// Seconds of all passes, without the delay; infinite when the loops are endless.
    [[nodiscard]] float TotalDuration() const;
    [[nodiscard]] float Elapsed() const { return static_cast<float>(m_time); }
    [[nodiscard]] bool IsComplete() const { return m_complete; }
    [[nodiscard]] bool IsKilled() const { return m_killed; }
    [[nodiscard]] bool IsNested() const { return m_nested; }

    /// Whether what it animates is gone. It then shows nothing and calls nobody.
    [[nodiscard]] virtual bool IsOrphaned() const { return false; }

    Action begin;                      ///< Reads the start values, once, when the delay is over.
    std::function<void(float)> apply;  ///< Shows an eased fraction of one pass.
    Action onStart;
    Action onUpdate;
    Action onLoop;  ///< After each pass but the last.
    Action onComplete;
    Action onKill;

    float duration = 0;  ///< Seconds of one pass.
    float delay = 0;
    int loops = 1;  ///< Negative for endless.
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    Curve easeCurve;  ///< Replaces `ease` when it has keys.
    bool playing = true;
    bool backwards = false;
    bool autoKill = true;

private:
    struct Child {
        std::shared_ptr<TweenTimeline> timeline;
        float start = 0;
    };

    void Seek(double time);
    void CrossIntoPass(bool forwards);
    void Show(float fraction);
    void ShowChildren(float fraction);
    void Finish();
    void Call(const Action& callback) const;

    std::vector<Child> m_children;
    double m_time = 0;
    float m_waited = 0;
    float m_shown = 0;  ///< The eased fraction at which the children stand.
    int m_pass = 0;
    unsigned m_jumps = 0;  ///< Counts kills, rewinds and completions, so that a seek notices one made by a callback.
    bool m_begun = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_nested = false;
};

}  // namespace engine
