#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typeface.h"

namespace engine {

class Sprite;
class Texture;

/// A typeface with the picture of its glyphs, and the sprites that its texts can show inline.
class Font : public Asset {
    DECLARE_TYPE(Font, Asset);

public:
    Font();
    ~Font() override;

    Typeface& GetTypeface() { return m_typeface; }
    /// Draws the glyph into the atlas on first use.
    const AtlasGlyph& Glyph(char32_t character) { return m_atlas.Find(m_typeface, character); }
    /// With every glyph asked for so far. It is the same texture for the font's whole life.
    const Texture& AtlasTexture();
    /// Null for an unknown name.
    const Sprite* FindSprite(std::string_view name) const;

private:
    void OnLoad() override;
    void DrawCommonGlyphsAhead(std::vector<std::filesystem::path> files);

    std::string m_file;                    ///< In the content, or else among the system's TrueType fonts.
    std::vector<std::string> m_fallbacks;  ///< For the characters that it lacks. Missing files are passed over.
    std::map<std::string, Ref<Sprite>> m_sprites;

    Typeface m_typeface;
    GlyphAtlas m_atlas;
    std::unique_ptr<Texture> m_texture;
};

}  // namespace engine
