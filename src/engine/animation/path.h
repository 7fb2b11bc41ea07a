#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

struct PathShape {
    PathType type = PathType::CatmullRom;
    bool closed = false;         ///< Runs on from the last waypoint to the first.
    int samplesPerSegment = 10;  ///< How finely a curve is measured.
};

/// A line or a curve through waypoints, walked at an even speed.
class Path {
public:
    Path() = default;
    Path(std::vector<Vec3> waypoints, PathShape shape);

    /// Leads from `start` through the waypoints; `start` is left out when it lies on the first of them.
    static Path From(Vec3 start, std::vector<Vec3> waypoints, PathShape shape);

    /// `fraction` is of the length, and is clamped. A path without waypoints lies at the origin.
    [[nodiscard]] Vec3 PointAt(float fraction) const;

    /// Of unit length; zero when the path has no length.
    [[nodiscard]] Vec3 DirectionAt(float fraction) const;

    [[nodiscard]] float Length() const { return m_distances.empty() ? 0 : m_distances.back(); }

    /// The places where segments meet, ends included. A closed path has its first waypoint again as the last stop.
    [[nodiscard]] int StopCount() const { return m_waypoints.empty() ? 0 : SegmentCount() + 1; }
    [[nodiscard]] float FractionAtStop(int stop) const;

private:
    [[nodiscard]] int SegmentCount() const;
    [[nodiscard]] Vec3 ControlPoint(int index) const;
    [[nodiscard]] Vec3 PointOnSegment(int segment, float t) const;

    std::vector<Vec3> m_waypoints;
    PathShape m_shape;
    std::vector<float> m_distances;  ///< From the start to each sample.
};

}  // namespace engine
