/*
 * Builds a surface of triangles from the motion of the blade's two ends and tests objects against
 * it. Advance adds up to two triangles for the frame, drops those older than the trail time, then
 * predicts, and updates the bounds last so that they hold all of this. MayTouch checks the bounds
 * cheaply before TestSwept and TestPredicted look at the triangles.
 */
#include "gameplay/weapons/blade/blade_sweep.h"

#include "gameplay/slicing/sliceable_object_base.h"

namespace orvex {
namespace {

using Hit = BladeSweep::Hit;

Hit Test(const SliceableObjectBase& object, const Geometry3D::Triangle& triangle) {
    if (!object.IsTriangleIntersecting(triangle, object.ColliderHitTolerance())) return Hit::None;
    return object.IsTriangleIntersecting(triangle, 1) ? Hit::Exact : Hit::Near;
}

}  // namespace

void BladeSweep::Follow(Vec3 base, Vec3 tip) {
    m_previousBasePos = base;
    m_previousTipPos = tip;
}

void BladeSweep::Advance(Vec3 base, Vec3 tip, const Settings& settings) {
    m_currentBasePos = base;
    m_currentTipPos = tip;
    m_baseMotion = base - m_previousBasePos;
    m_tipMotion = tip - m_previousTipPos;
    // An end that moves too little keeps its old previous position, so small moves add up: at
    // 0.004 m a frame with a minimum of 0.01, the third frame adds a triangle.
    const bool baseMoved = LengthSquared(m_baseMotion) > Square(settings.minDistance);
    const bool tipMoved = LengthSquared(m_tipMotion) > Square(settings.minDistance);

    const float now = Time::Now();
    if (tipMoved) {
        m_triangles.AddLast({now, {m_previousTipPos, m_previousBasePos, tip}});
        m_previousTipPos = tip;
    }
    if (baseMoved) {
        // m_previousTipPos is the new tip by now if the tip moved, so the two triangles share an
        // edge and fill the area between both blade positions.
        m_triangles.AddLast({now, {m_previousTipPos, m_previousBasePos, base}});
        m_previousBasePos = base;
    }
    while (!IsEmpty() && now - m_triangles.First().m_creationTime > settings.trailTime) m_triangles.RemoveFirst();

    Predict(baseMoved, tipMoved, settings.predictionTime / Time::Delta());
    UpdateBounds();
}

void BladeSweep::Predict(bool baseMoved, bool tipMoved, float frames) {
    m_predictiveTriangleA.reset();
    m_predictiveTriangleB.reset();
    if (frames <= 0) return;
    const Vec3 nextTip = tipMoved ? m_previousTipPos + m_tipMotion * frames : m_previousTipPos;
    if (tipMoved) m_predictiveTriangleA = {m_previousTipPos, m_previousBasePos, nextTip};
    if (baseMoved) m_predictiveTriangleB = {nextTip, m_previousBasePos, m_previousBasePos + m_baseMotion * frames};
}

void BladeSweep::UpdateBounds() {
    // Starts from the blade itself, because TestSwept falls back on it when there are no
    // triangles.
    Vec3 low = glm::min(m_currentBasePos, m_currentTipPos);
    Vec3 high = glm::max(m_currentBasePos, m_currentTipPos);
    const auto include = [&](const Geometry3D::Triangle& triangle) {
        low = glm::min(glm::min(low, triangle.a), glm::min(triangle.b, triangle.c));
        high = glm::max(glm::max(high, triangle.a), glm::max(triangle.b, triangle.c));
    };
    for (const TimedTriangle& swept : m_triangles) include(swept.m_triangle);
    if (m_predictiveTriangleA) include(*m_predictiveTriangleA);
    if (m_predictiveTriangleB) include(*m_predictiveTriangleB);
    m_bounds = Bounds::FromMinMax(low, high);
}

bool BladeSweep::MayTouch(const SliceableObjectBase& object) const {
    constexpr float kRoundingMargin = 0.001F;
    const Geometry3D::Sphere reach = object.HitBounds(object.ColliderHitTolerance());
    return DistanceSquared(m_bounds.ClosestPoint(reach.position), reach.position) <=
           Square(reach.radius + kRoundingMargin);
}

Hit BladeSweep::TestSwept(const SliceableObjectBase& object) const {
    if (IsEmpty()) {
        const Geometry3D::Line blade{m_currentBasePos, m_currentTipPos};
        if (!object.IsLineIntersecting(blade, object.ColliderHitTolerance())) return Hit::None;
        return object.IsLineIntersecting(blade, 1) ? Hit::Exact : Hit::Near;
    }
    for (const TimedTriangle& swept : m_triangles) {
        // The first touch ends the search, so a near one counts even if a later triangle would
        // give an exact one.
        if (const Hit hit = Test(object, swept.m_triangle); hit != Hit::None) return hit;
    }
    return Hit::None;
}

Hit BladeSweep::TestPredicted(const SliceableObjectBase& object) const {
    // Relies on the order None, Near, Exact in the enum to return the closer of two touches.
    return std::max(m_predictiveTriangleA ? Test(object, *m_predictiveTriangleA) : Hit::None,
                    m_predictiveTriangleB ? Test(object, *m_predictiveTriangleB) : Hit::None);
}

}  // namespace orvex
