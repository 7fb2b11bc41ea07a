/*
 * Lays out members in cells of one size, whatever the members ask for. CellCounts settles the
 * columns and rows, on which both the requested size and the placing rest. The number of rows can
 * depend on the current width, so widths must be settled before heights.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>

namespace engine {

DESCRIBE_TYPE(GridLayoutGroup) {
    FIELD(m_cellSize);
    FIELD(m_spacing);
    FIELD(m_columns);
}

glm::ivec2 GridLayoutGroup::CellCounts() {
    constexpr float kSlack = 1e-3F;
    const int count = static_cast<int>(Members().size());
    if (count == 0) return {};
    const float pitch = std::max(m_cellSize.x + m_spacing.x, kTinyLength);
    // The last cell needs no spacing after it, so one is added to the room. Room for 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3; the slack keeps rounding errors from making
    // that 2.
    const int fitting =
        FloorToInt(std::min((Room(kHorizontal) + m_spacing.x) / pitch + kSlack, static_cast<float>(count)));
    const int columns = Clamp(m_columns > 0 ? m_columns : fitting, 1, count);
    // Rounds up: 7 members in 3 columns need 3 rows.
    return {columns, (count + columns - 1) / columns};
}

float GridLayoutGroup::LengthOf(Axis axis, int cells) const {
    return cells == 0 ? 0 : static_cast<float>(cells) * (m_cellSize[axis] + m_spacing[axis]) - m_spacing[axis];
}

SizeRequest GridLayoutGroup::RequestedSize(Axis axis) {
    const float length = LengthOf(axis, CellCounts()[axis]) + TotalPadding(axis);
    return {.min = length, .preferred = length};
}

void GridLayoutGroup::Arrange(Axis axis) {
    const glm::ivec2 counts = CellCounts();
    const float start = StartOf(axis, Room(axis) - LengthOf(axis, counts[axis]));
    int index = 0;
    for (RectTransform* member : Members()) {
        const int cell = axis == kHorizontal ? index % counts.x : index / counts.x;
        member->PlaceAlong(axis, start + static_cast<float>(cell) * (m_cellSize[axis] + m_spacing[axis]),
                           m_cellSize[axis]);
        ++index;
    }
}

}  // namespace engine
