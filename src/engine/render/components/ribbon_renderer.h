#pragma once

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/render/assets/batch_vertex.h"
#include "engine/render/components/renderer.h"

namespace engine {

/// The base of lines and trails: a ribbon through points that turns its face to the viewer. Its width, its colour and
/// its u go by the share of its length, from 0 at the first point.
class RibbonRenderer : public Renderer {
    DECLARE_TYPE(RibbonRenderer, Renderer);

public:
    /// Metres, times the width curve.
    float WidthMultiplier() const { return m_width; }
    void SetWidthMultiplier(float metres) { m_width = metres; }
    const Gradient& ColorGradient() const { return m_colorGradient; }
    void SetColorGradient(const Gradient& gradient);
    /// Replaces the gradient by a blend of the two, and allocates nothing.
    void SetEndColors(Color start, Color end) { m_endColors = {start, end}; }
    Color ColorAt(float share) const;

    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

protected:
    std::string_view UsualMaterial() const override { return "materials/line"; }

    virtual size_t RibbonPointCount() const = 0;
    /// In world space.
    virtual Vec3 RibbonPoint(size_t index) const = 0;

private:
    float m_width = 0.01F;
    Curve m_widthCurve;  ///< Without keys the width is even.
    Gradient m_colorGradient;
    std::optional<std::pair<Color, Color>> m_endColors;
    std::vector<BatchVertex> m_vertices;
};

}  // namespace engine
