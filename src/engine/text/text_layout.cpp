/*
 * Shapes styled characters into cells measured in ems, breaks them into lines and places them in a
 * box. `Shape` must come first, and its cells serve any number of `Measure` and `Arrange` calls at
 * different sizes. Both of these go through `BreakLines`, which overwrites `m_lines` each time.
 * `Arrange` also searches for a size that fits and fills `m_placed`.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <optional>

#include "engine/text/typeface.h"

namespace engine {
namespace {

// In ems, added to the advance of each bold cell before its scale is applied.
constexpr float kBoldAdvance = 0.03F;
// Each step halves the range, so ten leave 1/1024 of it.
constexpr int kFitSteps = 10;
/// Lets a text fit a box of exactly its measured size despite rounding.
constexpr float kTolerance = 1.0001F;

}  // namespace

void TextLayout::Shape(Typeface& typeface, std::span<const StyledCharacter> characters, float letterSpacing) {
    // Lines are centred on their capitals, which is where the eye takes their middle to be.
    m_lineHeight = typeface.Ascent() + typeface.Descent();
    // With an ascent of 0.9, a descent of 0.3 and capitals of 0.7, the line is 1.2 high and this
    // is 0.95. The baseline is then 0.25 above the line's bottom, and the capitals' middle is at
    // 0.6, half the height.
    m_ascent = (m_lineHeight + typeface.CapitalHeight()) / 2;

    m_cells.clear();
    char32_t previous = 0;
    for (const StyledCharacter& styled : characters) {
        const bool isLetter = styled.sprite.empty() && styled.character != '\n';
        // Kerning applies only between two letters in a row. A picture or a line break resets
        // `previous`.
        const float kerning = isLetter && previous ? typeface.Kerning(previous, styled.character) : 0;
        const float advance = isLetter ? typeface.Advance(styled.character) : kSpriteAdvance;
        // One cell for each character, line breaks included, so that a cell's index is also its
        // character's.
        m_cells.push_back({.character = styled.character,
                           .kerning = (kerning + letterSpacing) * styled.scale,
                           .advance = (advance + (styled.bold ? kBoldAdvance : 0)) * styled.scale,
                           .scale = styled.scale});
        previous = isLetter ? styled.character : 0;
    }
}

// Takes cells up to a line break or the last place to wrap before `width`, in ems. With "ab cd",
// advances of 0.5 and a width of 1.6, the space records a break and 'c' would reach 2.0, so the
// line is "ab", 1.0 wide, and the next begins at 'c'.
TextLayout::Line TextLayout::TakeLine(size_t begin, float width) const {
    std::optional<Line> upToLastBreak;
    // One past the cell count ends the loop in `BreakLines`. A final '\n' gives the count itself,
    // which yields one more, empty line.
    Line line{.begin = begin, .end = begin, .next = m_cells.size() + 1, .width = 0};
    float pen = 0;
    for (size_t i = begin; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        if (cell.character == '\n') return {begin, line.end, i + 1, line.width};
        pen += cell.advance + (i > begin ? cell.kerning : 0);
        // Spaces move the pen but not the line's end, so trailing ones neither count in the width
        // nor cause a wrap.
        if (cell.character != ' ') {
            // The first visible cell is accepted however wide it is, or a narrow box would never
            // get past it.
            if (pen > width && line.end > begin) {
                return upToLastBreak.value_or(Line{begin, line.end, i, line.width, true});
            }
            line.end = i + 1;
            line.width = pen;
        }
        // A line may break after a hyphen inside a word, but not after one that follows a space,
        // as in "a -5".
        const bool isHyphen = cell.character == '-' && i > begin && m_cells[i - 1].character != ' ';
        if ((cell.character == ' ' || isHyphen) && line.end > begin)
            upToLastBreak = {begin, line.end, i + 1, line.width};
    }
    return line;
}

float TextLayout::LargestScale(const Line& line) const {
    // An empty line keeps the height of unscaled text.
    if (line.begin == line.end) return 1;
    return std::ranges::max(std::span(m_cells).subspan(line.begin, line.end - line.begin), {}, &Cell::scale).scale;
}

Vec2 TextLayout::BreakLines(const TextFormat& format, float size, float width) {
    m_lines.clear();
    if (m_cells.empty() || size <= 0) return {};
    const float widthInEms = format.wrap && width > 0 ? width / size * kTolerance : kUnbounded;
    Vec2 extent;
    for (size_t begin = 0; begin <= m_cells.size(); begin = m_lines.back().next) {
        const Line& line = m_lines.emplace_back(TakeLine(begin, widthInEms));
        extent.x = std::max(extent.x, line.width);
        // Line spacing applies from the second line on, so a single line's height does not depend
        // on it.
        extent.y += m_lineHeight * LargestScale(line) * (begin == 0 ? 1 : format.lineSpacing);
    }
    return extent * size;
}

Vec2 TextLayout::Measure(const TextFormat& format, float width) { return BreakLines(format, format.size, width); }

bool TextLayout::Fits(const TextFormat& format, float size, Vec2 box) {
    const Vec2 extent = BreakLines(format, size, box.x);
    const auto within = [](float length, float room) { return room <= 0 || length <= room * kTolerance; };
    // A split word counts as not fitting, so the text shrinks before it breaks words.
    return within(extent.x, box.x) && within(extent.y, box.y) && std::ranges::none_of(m_lines, &Line::splitsWord);
}

float TextLayout::FitSize(const TextFormat& format, Vec2 box) {
    // The search needs a minimum above 0 and below the full size, and is skipped if the full size
    // fits.
    if (format.minSize <= 0 || format.minSize >= format.size || Fits(format, format.size, box)) return format.size;
    // The minimum is assumed to fit and is returned if no tried size does. From 16 to 32 the first
    // try is 24, then 28 if that fits or 20 if not.
    float fitting = format.minSize;
    float tooLarge = format.size;
    for (int step = 0; step < kFitSteps; ++step) {
        const float size = (fitting + tooLarge) / 2;
        (Fits(format, size, box) ? fitting : tooLarge) = size;
    }
    return fitting;
}

void TextLayout::Arrange(const TextFormat& format, Vec2 box) {
    m_fittedSize = FitSize(format, box);
    // The search leaves the lines of its last try, which may have been too large, so they are
    // broken again at the chosen size.
    m_extent = BreakLines(format, m_fittedSize, box.x);
    m_lineCount = static_cast<int>(m_lines.size());
    m_placed.clear();

    const Vec2 anchor = AlignmentPoint(format.alignment);
    // Starts at the text's top edge, with y upwards. A text 40 high centred in a box of 100 gives
    // 60 * 0.5 + 40 = 70, and each line then steps down from there.
    float bottom = (box.y - m_extent.y) * anchor.y + m_extent.y;
    for (const Line& line : m_lines) {
        const float em = m_fittedSize * LargestScale(line);
        bottom -= m_lineHeight * em * (line.begin == 0 ? 1 : format.lineSpacing);
        PlaceLine(line, {(box.x - line.width * m_fittedSize) * anchor.x, bottom + (m_lineHeight - m_ascent) * em});
    }
}

void TextLayout::PlaceLine(const Line& line, Vec2 pen) {
    for (size_t i = line.begin; i < line.end; ++i) {
        const Cell& cell = m_cells[i];
        // Skipped for a line's first cell, as in `TakeLine`, so that the placed line is as wide as
        // the measured one.
        if (i > line.begin) pen.x += cell.kerning * m_fittedSize;
        const float advance = cell.advance * m_fittedSize;
        // Spaces get no entry, so the cell's index is stored to lead back to its character.
        if (cell.character != ' ') m_placed.push_back({i, pen, advance, cell.scale * m_fittedSize});
        pen.x += advance;
    }
}

}  // namespace engine
