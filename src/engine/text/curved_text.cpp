/*
 * Hands its radius to the `TextGraphic` on the same object at each update, or 0 while the
 * component is disabled.
 */
#include "engine/text/curved_text.h"

#include "engine/text/text_graphic.h"

namespace engine {

DESCRIBE_TYPE(CurvedText) {
    FIELD(m_radius);
    OPERATION(ForceUpdate);
}

void CurvedText::ForceUpdate() {
    const auto text = GetComponent<TextGraphic>();
    if (!text) return;
    text->SetCurveRadius(IsActiveAndEnabled() ? m_radius : 0);
    // `SetCurveRadius` marks nothing if the radius is the same, so a forced update needs its own
    // mark.
    text->MarkGeometryDirty();
}

}  // namespace engine
