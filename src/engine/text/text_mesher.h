#pragma once

#include <span>

#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace engine {

class Font;

/// Turns arranged text into polygons: all underlays, then all outlines, then the letters, so that no letter is covered
/// by its neighbour's outline.
struct TextMesher {
    void AppendTo(UiMesh& mesh) const;

    Font& font;
    std::span<const StyledCharacter> characters;
    std::span<const PlacedCharacter> placed;
    Rect area;
    Color color;
    CornerGradient gradient;
    TextStyle style;
    float curveRadius = 0;
};

}  // namespace engine
