/*
 * Gives the two text classes the same pair of guards: one lets the base start-up run once, the
 * other can hold back rebuilds after the first.
 */
#include "ui/kit/text_label_custom.h"

namespace orvex {

DESCRIBE_TYPE(TextLabelCustom) {
    FIELD(m_rebuildOnlyOnce);
    OPERATION(ForceAllDirty);
}

void TextLabelCustom::StartUp() {
    // CallAwake may have come here already, and a second start-up must not follow.
    if (!HasStartedUp()) TextLabel::StartUp();
}

void TextLabelCustom::MarkAllDirty() {
    // The first mark always passes, so a frozen text is still built once.
    if (!m_rebuildOnlyOnce || !m_rebuiltOnce) ForceAllDirty();
}

void TextLabelCustom::ForceAllDirty() {
    TextLabel::MarkAllDirty();
    m_rebuiltOnce = true;
}

DESCRIBE_TYPE(TextPanelLabelCustom) { FIELD(m_rebuildOnlyOnce); }

void TextPanelLabelCustom::StartUp() {
    if (!HasStartedUp()) TextPanelLabel::StartUp();
}

void TextPanelLabelCustom::MarkAllDirty() {
    if (m_rebuildOnlyOnce && m_rebuiltOnce) return;
    TextPanelLabel::MarkAllDirty();
    m_rebuiltOnce = true;
}

void TextLabelCustomExtensions::CallAwakeOnAllTextCustomChildren(const Component& component) {
    // The two kinds are looked up separately because neither derives from the other.
    for (const auto& text : component.GetComponentsInChildren<TextLabelCustom>(Inactive::Include)) text->CallAwake();
    for (const auto& text : component.GetComponentsInChildren<TextPanelLabelCustom>(Inactive::Include))
        text->CallAwake();
}

}  // namespace orvex
