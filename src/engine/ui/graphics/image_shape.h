#pragma once

#include "engine/ui/graphics/ui_mesh.h"

namespace engine {

/// The way in which an image is uncovered as its fill amount grows. The two turns start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };

/// A picture spread over an area. Its borders keep their thickness while the middle stretches.
struct ImageShape {
    Rect area;
    Rect uv{0, 0, 1, 1};
    Vec4 border;    ///< Left, bottom, right and top, in the area's units. They shrink together when they don't fit.
    Vec4 uvBorder;  ///< The same in the texture.
    FillDirection fillDirection = FillDirection::Right;
    float fillAmount = 1;
    Color color;

    void AppendTo(UiMesh& mesh, const UiFill& fill) const;
};

/// The largest rectangle of the given proportions in the middle of `area`.
Rect FitInside(const Rect& area, Vec2 proportions);

}  // namespace engine
