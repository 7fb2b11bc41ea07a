#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

/// Puts its children into equal cells, row by row.
class GridLayoutGroup : public LayoutGroup {
    DECLARE_TYPE(GridLayoutGroup, LayoutGroup);

public:
    SizeRequest RequestedSize(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// Columns and rows in use.
    glm::ivec2 CellCounts();
    float LengthOf(Axis axis, int cells) const;

    Vec2 m_cellSize{100};
    Vec2 m_spacing;
    int m_columns = 0;  ///< With 0, as many as fit.
};

}  // namespace engine
