#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Typeface;
struct GlyphBitmap;

/// A glyph's quad, in ems from the pen, and its place in the atlas. Both include the margin of the distance field.
struct AtlasGlyph {
    Vec2 min;
    Vec2 max;
    Vec2 uvMin;
    Vec2 uvMax;

    bool IsBlank() const { return min == max; }
};

/// One square, one-channel picture of the glyphs drawn so far, packed in shelves. Row 0 is the bottom one.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int side = 2048) : m_side(side) {}

    /// Adds the glyph on first use. Once the atlas is full, new glyphs are blank.
    const AtlasGlyph& Find(Typeface& typeface, char32_t character);
    /// Adds a glyph drawn elsewhere, unless the atlas has it.
    void Insert(char32_t character, const GlyphBitmap& bitmap);

    int Side() const { return m_side; }
    /// The rows that are in use.
    std::span<const uint8_t> Pixels() const { return m_pixels; }
    /// Whether glyphs were added since the last call.
    bool TakeChanged();

private:
    AtlasGlyph Add(const GlyphBitmap& bitmap);

    int m_side;
    std::vector<uint8_t> m_pixels;
    std::unordered_map<char32_t, AtlasGlyph> m_glyphs;
    glm::ivec2 m_cursor;
    int m_shelfHeight = 0;
    bool m_changed = false;
    bool m_overflowed = false;
};

}  // namespace engine
