#pragma once

#include "engine/render/components/ribbon_renderer.h"

namespace engine {

/// A line through given points. It starts with two.
class LineRenderer : public RibbonRenderer {
    DECLARE_TYPE(LineRenderer, RibbonRenderer);

public:
    std::span<const Vec3> Positions() const { return m_positions; }
    void SetPositions(std::span<const Vec3> positions) { m_positions.assign(positions.begin(), positions.end()); }
    void SetPositionCount(size_t count) { m_positions.resize(count); }
    /// Throws when out of range.
    void SetPosition(size_t index, Vec3 position) { m_positions.at(index) = position; }

private:
    size_t RibbonPointCount() const override { return m_anchors.empty() ? m_positions.size() : m_anchors.size(); }
    Vec3 RibbonPoint(size_t index) const override;

    std::vector<Vec3> m_positions{kZero, kZero};
    bool m_worldSpace = true;            ///< Otherwise the positions are in its object's space.
    std::vector<Ref<Object>> m_anchors;  ///< With any, it runs through these objects instead.
};

}  // namespace engine
