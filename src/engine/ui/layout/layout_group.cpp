/*
 * Gives layout groups their list of members, in the order of the children, and the point at which
 * to begin.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/ui/layout/layout_element.h"

namespace engine {

DESCRIBE_TYPE(LayoutGroup) {
    FIELD(m_padding);
    FIELD(m_alignment);
}

std::span<RectTransform* const> LayoutGroup::Members() {
    m_members.clear();
    for (const Object* child : Owner().Children()) {
        const auto rectangle = child->GetComponent<RectTransform>();
        const auto element = child->GetComponent<LayoutElement>();
        const bool ignored = element && element->IsEnabled() && element->IgnoresLayout();
        if (rectangle && child->IsActiveSelf() && !ignored) m_members.push_back(rectangle.Get());
    }
    return m_members;
}

float LayoutGroup::StartOf(Axis axis, float unused) const {
    const Vec2 point = AlignmentPoint(m_alignment);
    // Insets run down from the top while the alignment point runs up, hence 1 - y. With a padding
    // of 10, 40 unused and a point at 0.5, the start is 30.
    return m_padding[axis] + unused * (axis == kHorizontal ? point.x : 1 - point.y);
}

}  // namespace engine
