#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

/// How a row or column sizes its children along one axis. A child's `LayoutElement` has the last word.
enum class ChildSizing {
    Own,        ///< They keep their size.
    Preferred,  ///< Texts and layouts get what their content needs; the others keep their size.
    Fill,       ///< They share all the room.
};

/// Lays its children end to end.
class LinearLayoutGroup : public LayoutGroup {
    DECLARE_TYPE(LinearLayoutGroup, LayoutGroup);

public:
    SizeRequest RequestedSize(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : m_direction(direction) {}

private:
    SizeRequest RequestOf(const RectTransform& member, Axis axis) const;
    SizeRequest CombinedRequest(Axis axis);

    float m_spacing = 0;
    ChildSizing m_childWidth = ChildSizing::Own;
    ChildSizing m_childHeight = ChildSizing::Own;
    Axis m_direction;
};

/// A row, from left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
    DECLARE_TYPE(HorizontalLayoutGroup, LinearLayoutGroup);

public:
    HorizontalLayoutGroup() : LinearLayoutGroup(kHorizontal) {}
};

/// A column, from the top down.
class VerticalLayoutGroup : public LinearLayoutGroup {
    DECLARE_TYPE(VerticalLayoutGroup, LinearLayoutGroup);

public:
    VerticalLayoutGroup() : LinearLayoutGroup(kVertical) {}
};

}  // namespace engine
