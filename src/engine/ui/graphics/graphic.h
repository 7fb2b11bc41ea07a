#pragma once

#include <optional>
#include <span>

#include "engine/ui/graphics/ui_mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectMask2D;

/// Something shown in a rectangle. By itself it draws nothing, but pointers can hit it.
class Graphic : public RectComponent {
    DECLARE_TYPE(Graphic, RectComponent);

public:
    /// Calls `Settle` on the graphics that have asked for it.
    static void SettleMarked();

    Color GetColor() const { return m_color; }
    virtual void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }
    /// Multiplies all that is drawn, without a rebuild. Controls show their state with it.
    Color RendererColor() const { return m_rendererColor; }
    void SetRendererColor(Color color) { m_rendererColor = color; }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    /// Its place in its root canvas's drawing order; -1 while it is not shown.
    int Depth() const { return IsActiveAndEnabled() ? m_depth : -1; }
    /// The planes of the masks around it.
    std::span<const Plane> MaskPlanes() const;
    bool IsMaskedAt(Vec3 worldPoint) const;

    /// In the object's own space, rebuilt first if need be.
    const UiMesh& Geometry();
    void MarkGeometryDirty() { m_builtRect.reset(); }

protected:
    virtual void BuildGeometry(const Rect& /*area*/, UiMesh& /*mesh*/) {}
    /// Whether something that sends no notice has changed since the geometry was built.
    virtual bool IsGeometryStale() const { return false; }
    virtual bool BelongsOnCanvas() const { return true; }
    /// Has `Settle` called once before the layouts of this frame are rebuilt.
    void MarkUnsettled();
    virtual void Settle() {}

    void OnFieldsChanged() override { MarkGeometryDirty(); }

    Color m_color;
    bool m_raycastTarget = true;

private:
    friend class Canvas;

    Color m_rendererColor;
    int m_depth = -1;
    Ref<RectMask2D> m_mask;
    UiMesh m_geometry;
    std::optional<Rect> m_builtRect;
    bool m_isUnsettled = false;
};

}  // namespace engine
