/*
 * Loads a font's files, fills its glyph atlas and keeps a texture in step with that atlas. Loading
 * puts the files into the typeface and then has a worker draw the printable ASCII characters,
 * whose bitmaps return to the main thread and enter the same atlas that `Glyph` fills on demand.
 * The texture is created and brought up to date only inside `AtlasTexture`.
 */
#include "engine/text/font.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"
#include "engine/system/worker_pool.h"

namespace engine {
namespace {

// A name that is not in the content is joined to the system folder unchecked, so a missing file
// shows up only when it is added.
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
    std::vector<std::filesystem::path> files{Locate(m_file)};
    for (const std::string& file : m_fallbacks) files.push_back(Locate(file));
    if (!m_typeface.AddFile(files.front()))
        LogError("{}: cannot read the font {}", DebugName(), files.front().string());
    // The main file goes in before the fallbacks, and only its failure is logged.
    for (std::size_t i = 1; i < files.size(); ++i) m_typeface.AddFile(files[i]);
    DrawCommonGlyphsAhead(std::move(files));
}

void Font::DrawCommonGlyphsAhead(std::vector<std::filesystem::path> files) {
    // At a few milliseconds each they would cost the frames of the first texts a great deal. A worker draws them with a
    // typeface of its own; what a text needs before they come, it draws itself.
    const auto draw = [files = std::move(files)] {
        Typeface typeface;
        for (const std::filesystem::path& file : files) typeface.AddFile(file);
        std::vector<std::pair<char32_t, GlyphBitmap>> glyphs;
        // These are 94 characters, from 0x21 to 0x7E. The space is not among them.
        for (char32_t character = '!'; character <= '~'; ++character)
            glyphs.emplace_back(character, typeface.Rasterise(character));
        return glyphs;
    };
    // The font is reached only in the completion, on the main thread, so the atlas needs no lock.
    // By then the font may be gone, hence the test.
    Runtime::Workers().Compute(draw, [font = Ref<Font>(*this)](std::vector<std::pair<char32_t, GlyphBitmap>> glyphs) {
        if (!font) return;
        for (const auto& [character, bitmap] : glyphs) font->m_atlas.Insert(character, bitmap);
    });
}

const Texture& Font::AtlasTexture() {
    if (!m_texture)
        m_texture = std::make_unique<Texture>(glm::ivec2(m_atlas.Side()), TextureOptions{.format = TextureFormat::Red});
    // Only the rows in use are copied, to the start of the texture, which has the atlas's full
    // size from the beginning.
    if (m_atlas.TakeChanged()) std::ranges::copy(m_atlas.Pixels(), m_texture->EditPixels().begin());
    return *m_texture;
}

const Sprite* Font::FindSprite(std::string_view name) const {
    const auto entry = m_sprites.find(std::string(name));
    return entry == m_sprites.end() ? nullptr : entry->second.Get();
}

}  // namespace engine
