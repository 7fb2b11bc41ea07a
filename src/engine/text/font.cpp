#include "engine/text/font.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/system/log.h"

namespace engine {
namespace {

std::filesystem::path Locate(const std::string& file) {
    return Content::FindFile(file).value_or(std::filesystem::path("/usr/share/fonts/truetype") / file);
}

}  // namespace

DESCRIBE_TYPE(Font) {
    FIELD(m_file).Required();
    FIELD(m_fallbacks);
    FIELD(m_sprites);
}

Font::Font() = default;
Font::~Font() = default;

void Font::OnLoad() {
    if (!m_typeface.AddFile(Locate(m_file)))
        LogError("{}: cannot read the font {}", DebugName(), Locate(m_file).string());
    for (const std::string& file : m_fallbacks) m_typeface.AddFile(Locate(file));
}

const Texture& Font::AtlasTexture() {
    if (!m_texture) {
        m_texture = std::make_unique<Texture>(glm::ivec2(m_atlas.Side()), TextureOptions{.format = TextureFormat::Red});
        // One long frame at the first text spares play many short stalls.
        for (char32_t character = '!'; character <= '~'; ++character) Glyph(character);
    }
    if (m_atlas.TakeChanged()) std::ranges::copy(m_atlas.Pixels(), m_texture->EditPixels().begin());
    return *m_texture;
}

const Sprite* Font::FindSprite(std::string_view name) const {
    const auto entry = m_sprites.find(std::string(name));
    return entry == m_sprites.end() ? nullptr : entry->second.Get();
}

}  // namespace engine
