/*
 * Packs glyph bitmaps from left to right into shelves that are stacked upwards, and records each
 * glyph's quad and texture coordinates. `Find` and `Insert` both go through `Add`, which runs at
 * most once for each character.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/system/log.h"
#include "engine/text/typeface.h"

namespace engine {

const AtlasGlyph& GlyphAtlas::Find(Typeface& typeface, char32_t character) {
    // Blank results are stored too, so a character that did not fit is not drawn again. References
    // into the map stay valid as it grows.
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    if (isNew) entry->second = Add(typeface.Rasterise(character));
    return entry->second;
}

void GlyphAtlas::Insert(char32_t character, const GlyphBitmap& bitmap) {
    if (const auto [entry, isNew] = m_glyphs.try_emplace(character); isNew) entry->second = Add(bitmap);
}

bool GlyphAtlas::TakeChanged() { return std::exchange(m_changed, false); }

AtlasGlyph GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    if (bitmap.distances.empty()) return {};
    // With a side of 2048, a glyph 40 wide at x = 2030 would end at 2070, so it starts a new shelf
    // above the tallest glyph of this one.
    if (m_cursor.x + bitmap.size.x > m_side) m_cursor = {0, m_cursor.y + std::exchange(m_shelfHeight, 0)};
    if (m_cursor.x + bitmap.size.x > m_side || m_cursor.y + bitmap.size.y > m_side) {
        if (!std::exchange(m_overflowed, true)) LogWarning("A glyph atlas is full: new characters are left blank");
        return {};
    }

    m_pixels.resize(std::max(m_pixels.size(), static_cast<size_t>(m_cursor.y + bitmap.size.y) * m_side));
    for (ptrdiff_t row = 0; row < bitmap.size.y; ++row) {
        // Bitmap rows run from the top down and atlas rows from the bottom up. For a glyph 3 high
        // at y = 10, row 0 goes to y = 12 and row 2 to y = 10.
        const ptrdiff_t y = m_cursor.y + bitmap.size.y - 1 - row;
        std::copy_n(bitmap.distances.begin() + row * bitmap.size.x, bitmap.size.x,
                    m_pixels.begin() + y * m_side + m_cursor.x);
    }
    const Vec2 lowerLeft(bitmap.topLeft.x, bitmap.topLeft.y - bitmap.size.y);
    const auto pixelsPerEm = static_cast<float>(Typeface::kPixelsPerEm);
    const AtlasGlyph glyph{.min = lowerLeft / pixelsPerEm,
                           .max = (lowerLeft + Vec2(bitmap.size)) / pixelsPerEm,
                           .uvMin = Vec2(m_cursor) / static_cast<float>(m_side),
                           .uvMax = Vec2(m_cursor + bitmap.size) / static_cast<float>(m_side)};
    // The extra pixel, here and in the shelf's height, keeps neighbouring glyphs apart.
    m_cursor.x += bitmap.size.x + 1;
    m_shelfHeight = std::max(m_shelfHeight, bitmap.size.y + 1);
    m_changed = true;
    return glyph;
}

}  // namespace engine
