/*
 * Turns a subclass's points into a strip, rebuilt at each draw because it must face the current
 * view. A first pass measures the length, and a second places two vertices per point.
 */
#include "engine/render/components/ribbon_renderer.h"

#include "engine/render/draw_list.h"

namespace engine {

DESCRIBE_TYPE(RibbonRenderer) {
    FIELD(m_width);
    FIELD(m_widthCurve);
    FIELD(m_colorGradient);
}

void RibbonRenderer::SetColorGradient(const Gradient& gradient) {
    m_colorGradient = gradient;
    // End colours win over the gradient while they are set, so they must go for the new one to
    // show.
    m_endColors.reset();
}

Color RibbonRenderer::ColorAt(float share) const {
    return m_endColors ? Lerp(m_endColors->first, m_endColors->second, share) : m_colorGradient.Evaluate(share);
}

void RibbonRenderer::Draw(DrawList& list) {
    const size_t count = RibbonPointCount();
    float length = 0;
    for (size_t i = 1; i < count; ++i) length += Distance(RibbonPoint(i - 1), RibbonPoint(i));
    // Stops for no points, one point or coinciding points, which also keeps the division by
    // `length` below from being by zero.
    if (length <= kTinyLength) return;

    m_vertices.clear();
    float covered = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 point = RibbonPoint(i);
        const Vec3 before = RibbonPoint(i > 0 ? i - 1 : i);
        // An end point stands in for its missing neighbour, so the direction there comes from its
        // one segment.
        const Vec3 after = RibbonPoint(std::min(i + 1, count - 1));
        covered += Distance(before, point);
        // Points at 0, 1 and 4 m along the line get 0, 0.25 and 1.
        const float share = covered / length;
        const float width = m_width * (m_widthCurve.IsEmpty() ? 1 : m_widthCurve.Evaluate(share));
        const Vec3 across = Normalized(Cross(point - list.View().position, Normalized(after - before))) * (width / 2);
        const PackedColor color = Pack(ColorAt(share));
        m_vertices.push_back({point - across, {share, 0}, color});
        m_vertices.push_back({point + across, {share, 1}, color});
    }
    list.AddStrip(SharedMaterial(), m_vertices);
}

Bounds RibbonRenderer::WorldBounds() const {
    const size_t count = RibbonPointCount();
    Bounds bounds{count > 0 ? RibbonPoint(0) : Owner().Position()};
    for (size_t i = 1; i < count; ++i) bounds.Encapsulate(RibbonPoint(i));
    bounds.extents += m_width;
    return bounds;
}

}  // namespace engine
