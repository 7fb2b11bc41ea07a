/*
 * Caches each graphic's mesh until its rectangle, its fields or something it watches changes, and
 * keeps a list of graphics that want `Settle` called once.
 */
#include "engine/ui/graphics/graphic.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics/rect_mask_2d.h"

namespace engine {
namespace {

PerRun<std::vector<Ref<Graphic>>> unsettled;

}  // namespace

DESCRIBE_TYPE(Graphic) {
    FIELD(m_color);
    FIELD(m_raycastTarget);
    FIELD(m_rendererColor);
    OPERATION(SetAlpha);
}

void Graphic::SetColor(Color color) {
    if (std::exchange(m_color, color) != color) MarkGeometryDirty();
}

std::span<const Plane> Graphic::MaskPlanes() const { return m_mask ? m_mask->Planes() : std::span<const Plane>(); }

bool Graphic::IsMaskedAt(Vec3 worldPoint) const {
    // A point exactly on a plane is still visible, and without a mask nothing is hidden.
    return std::ranges::any_of(MaskPlanes(), [&](const Plane& plane) { return plane.SignedDistance(worldPoint) < 0; });
}

const UiMesh& Graphic::Geometry() {
    const Rect area = Rectangle().LocalRect();
    // An empty `m_builtRect` differs from every area, which is how marking the geometry dirty
    // forces a rebuild.
    if (m_builtRect != area || IsGeometryStale()) {
        m_geometry.Clear();
        BuildGeometry(area, m_geometry);
        m_builtRect = area;
    }
    return m_geometry;
}

void Graphic::MarkUnsettled() {
    // The flag keeps a graphic from being listed twice.
    if (std::exchange(m_isUnsettled, true)) return;
    unsettled->emplace_back(this);
    Canvas::StartUpdating();
}

void Graphic::SettleMarked() {
    // Those marked on the way wait for the next frame, so that a listener which changes its text cannot loop for ever.
    const size_t count = unsettled->size();
    for (size_t i = 0; i < std::min(count, unsettled->size()); ++i) {
        // Taken out of its slot first, as settling may add to the list and move its storage.
        const Ref<Graphic> graphic = std::exchange((*unsettled)[i], nullptr);
        if (!graphic) continue;
        // Cleared before the call, so that the graphic can mark itself again for the next frame.
        graphic->m_isUnsettled = false;
        Guarded(graphic.Get(), "layout", [&] { graphic->Settle(); });
    }
    std::erase_if(*unsettled, [](const Ref<Graphic>& graphic) { return !graphic; });
}

}  // namespace engine
