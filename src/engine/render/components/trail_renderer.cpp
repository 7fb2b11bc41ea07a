/*
 * Records the object's path as timed points late in the frame, then trims the old end. The ribbon
 * reads them newest first, so its share 0 is at the object.
 */
#include "engine/render/components/trail_renderer.h"

namespace engine {

DESCRIBE_TYPE(TrailRenderer) {
    FIELD(m_time);
    FIELD(m_minPointDistance);
    FIELD(m_emitting);
    OPERATION(SetEmitting);
    OPERATION(Clear);
    type.SetOrder(kAfterEverythingHasMoved);
}

void TrailRenderer::SetEmitting(bool emitting) {
    // Without this, the ribbon would join the old trail to the new place.
    if (emitting && !m_emitting) Clear();
    m_emitting = emitting;
}

void TrailRenderer::OnLateFrame() {
    if (m_emitting) FollowObject();
    ShortenTail();
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::FollowObject() {
    const size_t count = m_points.size();
    // The newest point is replaced until it is far enough from the one before, so a slow object
    // does not pile up points.
    if (count >= 2 && Distance(m_points[count - 2].position, m_points.back().position) < m_minPointDistance) {
        m_points.pop_back();
    }
    m_points.push_back({Owner().Position(), Time::PreciseNow()});
}

void TrailRenderer::ShortenTail() {
    const double oldest = Time::PreciseNow() - m_time;
    const auto firstLive = std::ranges::find_if(m_points, [&](const Point& point) { return point.time > oldest; });
    // An empty list ends here too, as its begin equals its end.
    if (firstLive == m_points.begin()) return;
    if (firstLive == m_points.end()) return Clear();

    // The end slides towards the next point rather than jumping there.
    const auto tail = firstLive - 1;
    // With points at 1.0 and 1.2 s and a cutoff of 1.05 s, this is 0.25. The tail is never later
    // than the cutoff and the next point is, so the divisor is above zero.
    const auto share = static_cast<float>((oldest - tail->time) / (firstLive->time - tail->time));
    *tail = {Lerp(tail->position, firstLive->position, share), oldest};
    m_points.erase(m_points.begin(), tail);
}

}  // namespace engine
