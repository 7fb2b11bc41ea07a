#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// A glyph as a distance field: 128 on the contour, more inside, less outside. Rows run from the top down.
struct GlyphBitmap {
    glm::ivec2 size;
    glm::ivec2 topLeft;  ///< Pixels right of and above the pen.
    std::vector<uint8_t> distances;
};

/// The letter shapes of a list of font files: each character comes from the first file that has it. Lengths are in ems.
class Typeface {
public:
    static constexpr int kPixelsPerEm = 64;
    /// How far a distance field reaches on either side of the contour, in pixels.
    static constexpr int kSpread = 12;

    Typeface();
    ~Typeface();

    /// False when the file is missing or is no scalable font.
    bool AddFile(const std::filesystem::path& file);

    float Ascent() const { return m_ascent; }
    /// Positive below the baseline.
    float Descent() const { return m_descent; }
    float CapitalHeight() const { return m_capitalHeight; }

    float Advance(char32_t character);
    /// What to add to the advance of `left` when `right` follows it.
    float Kerning(char32_t left, char32_t right);
    /// Takes about two milliseconds. A character that no file has is drawn as the first file's placeholder.
    GlyphBitmap Rasterise(char32_t character);

private:
    struct Face;
    struct Glyph {
        Face* face = nullptr;
        uint32_t index = 0;
        float advance = 0;
    };

    const Glyph& Find(char32_t character);

    std::vector<std::unique_ptr<Face>> m_faces;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, float> m_kerning;
    float m_ascent = 1;
    float m_descent = 0.25F;
    float m_capitalHeight = 0.7F;
};

}  // namespace engine
