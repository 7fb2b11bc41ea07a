#include "engine/animation/path.h"

#include <algorithm>
#include <utility>

namespace engine {

Path::Path(std::vector<Vec3> waypoints, PathShape shape) : m_waypoints(std::move(waypoints)), m_shape(shape) {
    if (m_waypoints.empty()) return;
    if (m_shape.closed && m_waypoints.size() > 1 && Approximately(m_waypoints.front(), m_waypoints.back())) {
        m_waypoints.pop_back();
    }
    m_shape.samplesPerSegment = m_shape.type == PathType::Linear ? 1 : std::max(1, m_shape.samplesPerSegment);

    m_distances.push_back(0);
    Vec3 previous = m_waypoints.front();
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        for (int sample = 1; sample <= m_shape.samplesPerSegment; ++sample) {
            const Vec3 point = PointOnSegment(segment, static_cast<float>(sample) / m_shape.samplesPerSegment);
            m_distances.push_back(m_distances.back() + Distance(previous, point));
            previous = point;
        }
    }
}

Path Path::From(Vec3 start, std::vector<Vec3> waypoints, PathShape shape) {
    constexpr float kSamePlace = 0.001f;
    if (waypoints.empty() || Distance(start, waypoints.front()) > kSamePlace)
        waypoints.insert(waypoints.begin(), start);
    return {std::move(waypoints), shape};
}

Vec3 Path::PointAt(float fraction) const {
    if (m_waypoints.empty()) return kZero;
    if (fraction <= 0 || Length() <= 0) return m_waypoints.front();
    if (fraction >= 1) return ControlPoint(SegmentCount());

    const float distance = fraction * Length();
    const auto next = std::upper_bound(m_distances.begin() + 1, m_distances.end() - 1, distance);
    const int sample = static_cast<int>(next - m_distances.begin()) - 1;
    const int perSegment = m_shape.samplesPerSegment;
    const float within = static_cast<float>(sample % perSegment) + InverseLerp(m_distances[sample], *next, distance);
    return PointOnSegment(sample / perSegment, within / static_cast<float>(perSegment));
}

Vec3 Path::DirectionAt(float fraction) const {
    constexpr float kReach = 0.002f;
    fraction = Clamp01(fraction);
    return Normalized(PointAt(fraction + kReach) - PointAt(fraction - kReach));
}

float Path::FractionAtStop(int stop) const {
    return Length() > 0 ? m_distances[Clamp(stop, 0, SegmentCount()) * m_shape.samplesPerSegment] / Length() : 0;
}

int Path::SegmentCount() const { return static_cast<int>(m_waypoints.size()) - (m_shape.closed ? 0 : 1); }

Vec3 Path::ControlPoint(int index) const {
    const int count = static_cast<int>(m_waypoints.size());
    if (m_shape.closed) return m_waypoints[(index + count) % count];
    // An open path runs straight on past its ends.
    if (index < 0) return 2.0f * m_waypoints[0] - m_waypoints[1];
    if (index >= count) return 2.0f * m_waypoints[count - 1] - m_waypoints[count - 2];
    return m_waypoints[index];
}

Vec3 Path::PointOnSegment(int segment, float t) const {
    const Vec3 from = ControlPoint(segment);
    const Vec3 to = ControlPoint(segment + 1);
    if (m_shape.type == PathType::Linear) return LerpUnclamped(from, to, t);

    const Vec3 leaving = (to - ControlPoint(segment - 1)) * 0.5f;
    const Vec3 arriving = (ControlPoint(segment + 2) - from) * 0.5f;
    const Vec3 chord = to - from;
    return from +
           t * (leaving + t * (3.0f * chord - 2.0f * leaving - arriving + t * (leaving + arriving - 2.0f * chord)));
}

}  // namespace engine
