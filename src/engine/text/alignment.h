#pragma once

#include "engine/math/vector.h"

namespace engine {

/// A place within a box.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The place as fractions of the box: (0, 0) at its lower left corner, (1, 1) at its upper right.
inline Vec2 AlignmentPoint(Alignment alignment) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return Vec2(column, 2 - row) * 0.5F;
}

}  // namespace engine
