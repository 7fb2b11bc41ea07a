#pragma once

#include "engine/render/components/ribbon_renderer.h"

namespace engine {

/// A line along the way that its object has just come, starting at the object. Disabling it clears it.
class TrailRenderer : public RibbonRenderer {
    DECLARE_TYPE(TrailRenderer, RibbonRenderer);

public:
    /// While it does not emit, what is there stays behind and fades. Emitting again begins a new trail.
    bool IsEmitting() const { return m_emitting; }
    void SetEmitting(bool emitting);
    void Clear() { m_points.clear(); }
    size_t PointCount() const { return m_points.size(); }

private:
    struct Point {
        Vec3 position;
        double time = 0;
    };

    void OnLateFrame() override;
    void OnDisable() override;
    size_t RibbonPointCount() const override { return m_points.size(); }
    Vec3 RibbonPoint(size_t index) const override { return m_points[m_points.size() - 1 - index].position; }
    void FollowObject();
    void ShortenTail();

    float m_time = 0.5F;               ///< Scaled seconds that a point lasts.
    float m_minPointDistance = 0.05F;  ///< Metres.
    bool m_emitting = true;
    std::vector<Point> m_points;  ///< Oldest first. The last moves with the object until it is far enough on.
};

}  // namespace engine
