#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/text/alignment.h"
#include "engine/text/markup.h"

namespace engine {

class Typeface;

struct TextFormat {
    float size = 1;     ///< The height of an em, in the units of the box.
    float minSize = 0;  ///< Above 0, the text shrinks as far as this to fit its box.
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    float lineSpacing = 1;  ///< A factor on the typeface's own line height.
};

/// Where a visible character or inline picture goes.
struct PlacedCharacter {
    size_t index = 0;  ///< Into the styled characters.
    Vec2 pen;          ///< On the baseline, from the lower left corner of the box.
    float advance = 0;
    float size = 0;  ///< Of an em.
};

/// Breaks styled characters into lines and places them in a box. It keeps its buffers between uses.
class TextLayout {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::max();
    /// The room that an inline picture takes, in ems.
    static constexpr float kSpriteAdvance = 1.1F;

    /// Takes the widths of a new text; `letterSpacing` is in ems. Call it before the others.
    void Shape(Typeface& typeface, std::span<const StyledCharacter> characters, float letterSpacing);
    /// The room that the text needs at its full size when wrapped to `width`.
    Vec2 Measure(const TextFormat& format, float width);
    void Arrange(const TextFormat& format, Vec2 box);

    std::span<const PlacedCharacter> Placed() const { return m_placed; }
    /// The size that `Arrange` settled on.
    float FittedSize() const { return m_fittedSize; }
    /// The room that the arranged text takes.
    Vec2 Extent() const { return m_extent; }
    int LineCount() const { return m_lineCount; }

private:
    // Cells and lines are measured in ems, so that they serve every size.
    struct Cell {
        char32_t character;
        float kerning;  ///< Against the cell before it.
        float advance;
        float scale;
    };
    struct Line {
        size_t begin;
        size_t end;
        size_t next;  ///< Where the following line begins.
        float width;
        bool splitsWord = false;
    };

    Line TakeLine(size_t begin, float width) const;
    float LargestScale(const Line& line) const;
    Vec2 BreakLines(const TextFormat& format, float size, float width);
    bool Fits(const TextFormat& format, float size, Vec2 box);
    float FitSize(const TextFormat& format, Vec2 box);
    void PlaceLine(const Line& line, Vec2 pen);

    std::vector<Cell> m_cells;
    std::vector<Line> m_lines;
    std::vector<PlacedCharacter> m_placed;
    float m_ascent = 0;
    float m_lineHeight = 0;
    float m_fittedSize = 0;
    Vec2 m_extent;
    int m_lineCount = 0;
};

}  // namespace engine
