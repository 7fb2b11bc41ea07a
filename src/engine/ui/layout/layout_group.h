#pragma once

#include <span>
#include <vector>

#include "engine/text/alignment.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Places the rectangles of its active children. While it is disabled they stay where they are.
class LayoutGroup : public RectComponent, public ILayoutContent {
    DECLARE_TYPE(LayoutGroup, RectComponent, ILayoutContent);

public:
    virtual void Arrange(Axis axis) = 0;

protected:
    /// Valid until the next call.
    std::span<RectTransform* const> Members();
    float TotalPadding(Axis axis) const { return m_padding[axis] + m_padding[axis + 2]; }
    /// The length inside the padding.
    float Room(Axis axis) const { return Rectangle().Size()[axis] - TotalPadding(axis); }
    /// How far from the left or top edge something begins that leaves `unused` of the room empty.
    float StartOf(Axis axis, float unused) const;

private:
    void OnEnable() override { LayoutRebuilder::Mark(Owner()); }
    void OnChildrenChanged() override { LayoutRebuilder::Mark(Owner()); }
    void OnFieldsChanged() override { LayoutRebuilder::Mark(Owner()); }

    Vec4 m_padding;  ///< Left, top, right, bottom.
    Alignment m_alignment = Alignment::Center;
    std::vector<RectTransform*> m_members;
};

}  // namespace engine
