/*
 * Copies one colour to a list of graphics. The list is refreshed at creation and whenever children
 * change, and each new entry takes the cached colour at once. SetColor pushes a colour to all, and
 * OnFrame catches changes made on the renderer directly.
 */
#include "ui/kit/tint_children.h"

#include <algorithm>

namespace orvex {

DESCRIBE_TYPE(TintChildren) { FIELD(m_cachedColor); }

void TintChildren::OnCreate() {
    Graphic::OnCreate();
    RegisterChildren();
}

void TintChildren::RegisterChildren() {
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(Inactive::Include)) Register(graphic);
    std::erase_if(m_childrenCanvasRenderers, [](const Ref<Graphic>& graphic) { return !graphic; });
}

void TintChildren::Register(const Ref<Graphic>& canvasRenderer) {
    if (!canvasRenderer || canvasRenderer == this || canvasRenderer->Owner().HasTag("BypassTint")) return;
    // The same children are offered again on each refresh, so known ones must be passed over.
    if (std::ranges::find(m_childrenCanvasRenderers, canvasRenderer) != m_childrenCanvasRenderers.end()) return;
    canvasRenderer->SetRendererColor(m_cachedColor);
    m_childrenCanvasRenderers.push_back(canvasRenderer);
}

void TintChildren::SetColor(Color color) {
    Graphic::SetColor(color);
    SetRendererColor(color);
    m_cachedColor = color;
    for (const Ref<Graphic>& graphic : m_childrenCanvasRenderers) {
        if (graphic) graphic->SetRendererColor(color);
    }
}

void TintChildren::OnFrame() {
    const Color change = RendererColor() - m_cachedColor;
    // SetColor also updates the cache, so one change is spread once. A channel off by 0.001 gives
    // 1e-6 and counts.
    if (Square(change.r) + Square(change.g) + Square(change.b) + Square(change.a) >= 1e-10F) SetColor(RendererColor());
}

}  // namespace orvex
