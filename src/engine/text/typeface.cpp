/*
 * Answers for the advance, kerning and distance field of characters drawn from a list of font
 * files. Find picks the file for a character and remembers the choice; Advance, Kerning and
 * Rasterise all go through it, so they agree on the glyph. Both caches hold results that depend on
 * the file list, which is why AddFile empties them.
 */
#include "engine/text/typeface.h"

#include <algorithm>
#include <array>

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <harfbuzz/hb.h>

namespace engine {

/// One font file. FreeType draws its glyphs but cannot read modern kerning tables, so HarfBuzz does that.
struct Typeface::Face {
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;

    // Closing the library also frees the FreeType face. Both handles may still be null when Open
    // gave up early.
    ~Face() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    bool Open(const char* file) {
        if (FT_Init_FreeType(&library) || FT_New_Face(library, file, 0, &outlines)) return false;
        if (!FT_IS_SCALABLE(outlines) || FT_Set_Pixel_Sizes(outlines, 0, kPixelsPerEm)) return false;
        const FT_Int spread = kSpread;
        // Rasterise makes its field from a bitmap, which is the work of the "bsdf" module; the
        // "sdf" module has a spread of its own.
        FT_Property_Set(library, "bsdf", "spread", &spread);

        hb_blob_t* blob = hb_blob_create_from_file(file);
        hb_face_t* face = hb_face_create(blob, 0);
        // The font holds on to its face and the face to its blob, so the local references can go.
        // Its scale stays at the default, font units, as ToEms expects.
        shaper = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return true;
    }

    float ToEms(long fontUnits) const { return static_cast<float>(fontUnits) / outlines->units_per_EM; }

    float PairAdjustment(char32_t left, char32_t right) const {
        // A ligature would merge the pair into one glyph and hide the kerning between the two.
        constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0U};
        const std::array<uint32_t, 2> pair{left, right};
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, pair.data(), 2, 0, 2);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper, buffer, &kNoLigatures, 1);

        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, nullptr);
        long adjustment = 0;
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, `codepoint` holds a glyph index. A glyph of 600 units shaped to 520
            // adds -80, or -0.08 em at 1000 units per em.
            adjustment += positions[i].x_advance - hb_font_get_glyph_h_advance(shaper, glyphs[i].codepoint);
        }
        hb_buffer_destroy(buffer);
        return ToEms(adjustment);
    }
};

// Defined here because destroying the list of faces needs the complete Face.
Typeface::Typeface() = default;
Typeface::~Typeface() = default;

bool Typeface::AddFile(const std::filesystem::path& file) {
    auto face = std::make_unique<Face>();
    if (!face->Open(file.c_str())) return false;
    // The first file alone sets the line metrics; later ones only fill in characters.
    if (m_faces.empty()) {
        m_ascent = face->ToEms(face->outlines->ascender);
        m_descent = -face->ToEms(face->outlines->descender);
        // Unscaled loading gives font units. Without an 'H' that loads, the default height stays.
        if (FT_Load_Char(face->outlines, 'H', FT_LOAD_NO_SCALE) == 0) {
            m_capitalHeight = face->ToEms(face->outlines->glyph->metrics.horiBearingY);
        }
    }
    m_faces.push_back(std::move(face));
    m_glyphs.clear();
    m_kerning.clear();
    return true;
}

// The reference holds until AddFile clears the map; inserting other characters does not move it.
const Typeface::Glyph& Typeface::Find(char32_t character) {
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (!isNew || m_faces.empty()) return glyph;

    const auto owner = std::ranges::find_if(
        m_faces, [&](const auto& face) { return FT_Get_Char_Index(face->outlines, character) != 0; });
    // With no owner, the index below comes out as 0, the font's placeholder glyph.
    glyph.face = (owner == m_faces.end() ? m_faces.front() : *owner).get();
    glyph.index = FT_Get_Char_Index(glyph.face->outlines, character);
    glyph.advance = glyph.face->ToEms(hb_font_get_glyph_h_advance(glyph.face->shaper, glyph.index));
    return glyph;
}

float Typeface::Advance(char32_t character) { return Find(character).advance; }

float Typeface::Kerning(char32_t left, char32_t right) {
    // The left character fills the upper 32 bits, so AV and VA have separate entries.
    const auto [entry, isNew] = m_kerning.try_emplace(uint64_t{left} << 32 | right);
    if (isNew) {
        const Face* face = Find(left).face;
        // Letters from different files share no kerning table, so their entry stays 0.
        if (face && face == Find(right).face) entry->second = face->PairAdjustment(left, right);
    }
    return entry->second;
}

GlyphBitmap Typeface::Rasterise(char32_t character) {
    const Glyph& glyph = Find(character);
    if (!glyph.face) return {};

    // A field made from the coverage bitmap is five times cheaper than one made from the outline.
    const FT_Face outlines = glyph.face->outlines;
    if (FT_Load_Glyph(outlines, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return {};
    const FT_GlyphSlot slot = outlines->glyph;
    // A space has no pixels and ends here. Otherwise the second rendering turns coverage into
    // distances and adds 12 pixels a side: 30 by 45 becomes 54 by 69.
    if (slot->bitmap.width == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF)) return {};

    GlyphBitmap bitmap{.size = {slot->bitmap.width, slot->bitmap.rows},
                       .topLeft = {slot->bitmap_left, slot->bitmap_top}};
    for (int y = 0; y < bitmap.size.y; ++y) {
        // Rows may be padded, so they are stepped by pitch and copied one at a time.
        const uint8_t* row = slot->bitmap.buffer + ptrdiff_t{y} * slot->bitmap.pitch;
        bitmap.distances.insert(bitmap.distances.end(), row, row + bitmap.size.x);
    }
    return bitmap;
}

}  // namespace engine
