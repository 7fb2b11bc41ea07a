/*
 * Builds a running tween from the authored fields: a blend of one numeric property, with a punch
 * or shake offset added on top. The property is read when the tween is created, so the end values
 * stay fixed while it plays.
 */
#include "engine/animation/tween/tween_animation.h"

#include "engine/animation/tween/running_tween.h"

namespace engine {

DESCRIBE_TYPE(TweenAnimation) {
    FIELD(m_property);
    FIELD(m_from);
    FIELD(m_to);
    FIELD(m_by);
    FIELD(m_punch);
    FIELD(m_shake);
}

void TweenAnimation::Check(Faults& faults) const {
    if (!AnimatedProperty(Owner(), PropertyPath(m_property)).IsNumeric()) {
        faults.push_back(fmt::format("\"{}\" names nothing that a tween can change", m_property));
    }
}

Tween TweenAnimation::CreateTween() {
    const PropertyPath path(m_property);
    const AnimatedProperty property(Owner(), path);
    if (!property.IsNumeric()) return {};

    const Vec4 present = property.Read();
    // Kept across replays: a grow from 0 to a present 1 that is killed at 0.3 still ends at 1 next
    // time, not at 0.3.
    if (!m_firstValue) m_firstValue = present;
    const Vec4 from = m_from ? path.Merge(present, m_from->channels) : present;
    Vec4 to = m_to ? path.Merge(present, m_to->channels) : m_from ? *m_firstValue : present;
    if (m_by) to = path.Merge(from, from + m_by->channels);
    std::optional<ShakePattern> shake;
    if (m_shake) shake.emplace(*m_shake, Duration());

    const auto tween = RunningTween::Start(*this, property.Holder(), Duration());
    tween->apply = [=, punch = m_punch, seconds = Duration()](float t) {
        // Unclamped, so that an overshooting ease can pass `to`, while exactly 1 gives `to`
        // without rounding error.
        Vec4 value = t == 1 ? to : LerpUnclamped(from, to, t);
        if (punch) value += Vec4(punch->OffsetAt(t, seconds), 0);
        if (shake) value += Vec4(shake->OffsetAt(t), 0);
        property.Write(path.Merge(present, value), path.channels);
    };
    // The start shows during the delay too, or a thing that grows from nothing would first be seen whole.
    tween->apply(0);
    return Tween(tween);
}

}  // namespace engine
