/*
 * Holds an object's own wishes for its size and lays them over the request that a layout has
 * worked out. Setters mark the layout only when the value really changes, which spares needless
 * rebuilds.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {

DESCRIBE_TYPE(LayoutElement) {
    FIELD(m_preferredWidth);
    FIELD(m_preferredHeight);
    FIELD(m_flexibleWidth);
    FIELD(m_flexibleHeight);
    FIELD(m_ignoreLayout);
}

void LayoutElement::Mark() { LayoutRebuilder::Mark(Owner()); }

void LayoutElement::SetPreferredWidth(float width) {
    if (std::exchange(m_preferredWidth, width) != width) Mark();
}

void LayoutElement::SetPreferredHeight(float height) {
    if (std::exchange(m_preferredHeight, height) != height) Mark();
}

void LayoutElement::SetIgnoresLayout(bool ignore) {
    if (std::exchange(m_ignoreLayout, ignore) != ignore) Mark();
}

SizeRequest LayoutElement::Amend(SizeRequest request, Axis axis) const {
    const float preferred = axis == kHorizontal ? m_preferredWidth : m_preferredHeight;
    const float flexible = axis == kHorizontal ? m_flexibleWidth : m_flexibleHeight;
    // Replaces the whole request, including its flexible part, so the flexible override has to
    // follow. A preferred 50 turns {0, 80, 1} into {50, 50, 0}.
    if (preferred >= 0) request = {.min = preferred, .preferred = preferred};
    if (flexible >= 0) request.flexible = flexible;
    return request;
}

}  // namespace engine
