#pragma once

#include <optional>

#include "core/collections/circular_array.h"
#include "core/geometry/geometry_3d.h"

namespace orvex {

class SliceableObjectBase;

/// The surface that a blade has just swept, and is about to sweep, as triangles.
class BladeSweep {
public:
    static constexpr int MAX_TRIANGLES = 32;

    struct Settings {
        float minDistance = 0;     ///< Metres that an end must move to add a triangle.
        float trailTime = 0;       ///< Seconds that a triangle lasts.
        float predictionTime = 0;  ///< Seconds to look ahead.
    };

    /// `Near` is a touch of the object's forgiving size only.
    enum class Hit { None, Near, Exact };

    /// Has the next sweep start from here.
    void Follow(Vec3 base, Vec3 tip);
    /// Sweeps on to where the blade is in this frame, in which time must have passed.
    void Advance(Vec3 base, Vec3 tip, const Settings& settings);

    /// Against the oldest triangle that touches it, or the blade itself when there are no triangles.
    Hit TestSwept(const SliceableObjectBase& object) const;
    Hit TestPredicted(const SliceableObjectBase& object) const;
    /// False only when both tests would miss.
    bool MayTouch(const SliceableObjectBase& object) const;
    bool IsEmpty() const { return m_triangles.Count() == 0; }

    Vec3 PreviousTip() const { return m_previousTipPos; }
    Vec3 Base() const { return m_currentBasePos; }
    Vec3 Tip() const { return m_currentTipPos; }
    // Metres since the end was last recorded: in this frame, unless it barely moves.
    Vec3 BaseMotion() const { return m_baseMotion; }
    Vec3 TipMotion() const { return m_tipMotion; }

private:
    struct TimedTriangle {
        float m_creationTime = 0;
        Geometry3D::Triangle m_triangle;
    };

    void Predict(bool baseMoved, bool tipMoved, float frames);
    void UpdateBounds();

    CircularArray<TimedTriangle> m_triangles{MAX_TRIANGLES};
    std::optional<Geometry3D::Triangle> m_predictiveTriangleA;
    std::optional<Geometry3D::Triangle> m_predictiveTriangleB;
    Bounds m_bounds;
    Vec3 m_previousBasePos;
    Vec3 m_previousTipPos;
    Vec3 m_currentBasePos;
    Vec3 m_currentTipPos;
    Vec3 m_baseMotion;
    Vec3 m_tipMotion;
};

}  // namespace orvex
