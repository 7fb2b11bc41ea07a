/*
 * Turns elapsed seconds into a delay, a pass and an eased fraction, which goes to `apply` and to
 * the nested children. `Advance` and `Complete` lead to `Seek`, which crosses pass edges one at a
 * time, shows the new fraction and then finishes. Callbacks may re-enter, so code that follows one
 * compares `m_jumps` with an earlier copy and stops if it differs.
 */
#include "engine/animation/tween/tween_timeline.h"

#include <algorithm>
#include <utility>

namespace engine {

void TweenTimeline::Advance(float seconds) {
    if (backwards) {
        if (m_begun) Seek(m_time - seconds);
        // Asks for `backwards` again, as a callback within the seek may have cleared it.
        if (backwards && m_time <= 0) playing = backwards = false;
        return;
    }
    // The delay takes only what it still needs: with 0.1 s left, a step of 0.3 s passes 0.2 s on
    // to the seek.
    const float wait = std::min(seconds, std::max(0.0f, delay - m_waited));
    m_waited += wait;
    if (wait < seconds || m_waited >= delay) Seek(m_time + (seconds - wait));
}

void TweenTimeline::Complete() {
    if (m_killed || m_complete || TotalDuration() == kInfinity) return;
    ++m_jumps;
    m_waited = delay;
    backwards = false;
    Seek(TotalDuration());
}

void TweenTimeline::Rewind() {
    ++m_jumps;
    m_time = 0;
    m_waited = 0;
    m_shown = 0;
    m_pass = 0;
    m_started = m_complete = backwards = false;
    // Last to first, so that where children change the same thing, the start of the earliest is
    // what remains.
    for (std::size_t index = m_children.size(); index-- > 0;) m_children[index].timeline->Rewind();
    if (m_begun && m_children.empty() && !m_killed) Show(0);
}

void TweenTimeline::Kill() {
    // The flag is set before any callback, so a kill from within `onKill` returns here.
    if (std::exchange(m_killed, true)) return;
    ++m_jumps;
    playing = false;
    for (const Child& child : m_children) child.timeline->Kill();
    Call(onKill);
}

void TweenTimeline::Nest(std::shared_ptr<TweenTimeline> child, float start) {
    // An endless child would make this duration infinite, so it plays once.
    if (child->loops < 0) child->loops = 1;
    child->m_nested = true;
    child->autoKill = false;
    // A nested child is sought directly and never waits, so its delay moves its start: placed at 1
    // with a delay of 0.5, it starts at 1.5.
    start += child->delay;
    duration = std::max(duration, start + child->TotalDuration());
    // Equal starts keep the order in which they were nested.
    const auto place = std::ranges::upper_bound(m_children, start, {}, &Child::start);
    m_children.insert(place, {std::move(child), start});
}

float TweenTimeline::TotalDuration() const {
    if (duration <= 0) return 0;
    return loops < 0 ? kInfinity : duration * static_cast<float>(std::max(loops, 1));
}

void TweenTimeline::Seek(double time) {
    if (m_killed || IsOrphaned()) return;
    const unsigned jumps = m_jumps;
    if (!std::exchange(m_begun, true)) Call(begin);
    if (!std::exchange(m_started, true)) Call(onStart);
    if (jumps != m_jumps) return;

    const bool atEnd = time >= TotalDuration();
    m_time = std::clamp<double>(time, 0, TotalDuration());
    m_complete = m_complete && atEnd;
    const double passes = duration > 0 ? m_time / duration : 0;
    // With passes of 2 s and three loops, 5 s is pass 2 at 0.5. At 6 s the division gives 3, so
    // the end is held in pass 2 at fraction 1.
    const int pass = atEnd ? std::max(loops, 1) - 1 : static_cast<int>(passes);
    while (m_pass != pass && jumps == m_jumps) CrossIntoPass(pass > m_pass);

    if (jumps == m_jumps) Show(atEnd ? 1 : static_cast<float>(passes - pass));
    if (jumps == m_jumps) Call(onUpdate);
    if (jumps == m_jumps && atEnd && !m_complete) Finish();
}

void TweenTimeline::CrossIntoPass(bool forwards) {
    const unsigned jumps = m_jumps;
    // Shows the edge of the pass being left while `m_pass` still names it, so a long step skips no
    // pass's end.
    Show(forwards ? 1 : 0);
    if (jumps != m_jumps) return;

    m_pass += forwards ? 1 : -1;
    if (!forwards) return;
    if (loopType == LoopType::Restart) {
        m_shown = 0;
        for (std::size_t index = m_children.size(); index-- > 0;) m_children[index].timeline->Rewind();
    }
    Call(onLoop);
}

void TweenTimeline::Show(float fraction) {
    if (IsOrphaned()) return;
    // Flipped before easing, so the way back retraces the curve: 0.25 of an odd pass shows 0.75.
    if (loopType == LoopType::BackAndForth && m_pass % 2 == 1) fraction = 1 - fraction;
    const float eased = easeCurve.IsEmpty() ? EvaluateEase(ease, fraction) : easeCurve.Evaluate(fraction);
    if (apply) apply(eased);
    if (!m_children.empty()) ShowChildren(eased);
}

void TweenTimeline::ShowChildren(float fraction) {
    const unsigned jumps = m_jumps;
    const bool forwards = fraction >= std::exchange(m_shown, fraction);
    const float time = fraction * duration;
    for (std::size_t turn = 0; turn < m_children.size() && jumps == m_jumps; ++turn) {
        const Child& slot = m_children[forwards ? turn : m_children.size() - 1 - turn];
        TweenTimeline& child = *slot.timeline;
        if (time < slot.start) {
            if (child.m_started) child.Rewind();
            continue;
        }
        const float end = slot.start + child.TotalDuration();
        if (time < end) {
            child.Seek(time - slot.start);
        } else if (!child.m_complete) {
            // A child that one step jumps over is still begun, shown at its end and completed.
            child.Seek(child.TotalDuration());
        }
    }
}

void TweenTimeline::Finish() {
    const unsigned jumps = m_jumps;
    m_complete = true;
    playing = false;
    Call(onComplete);
    // A callback that rewound the tween has changed the count, and so keeps it alive.
    if (autoKill && jumps == m_jumps) Kill();
}

void TweenTimeline::Call(const Action& callback) const {
    if (callback && !IsOrphaned()) callback();
}

}  // namespace engine
