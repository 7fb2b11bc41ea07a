/*
 * Holds a texture's pixels in memory beside a version number that goes up when they are resized or
 * handed out for editing. A render target uses only the size and allocates no pixels here.
 */
#include "engine/render/assets/texture.h"

#include <algorithm>

#include "engine/render/assets/sprite.h"

namespace engine {

DESCRIBE_TYPE(Texture) {}

DESCRIBE_TYPE(RenderTarget) {
    FIELD(m_width);
    FIELD(m_height);
}

Texture::Texture() = default;

Texture::Texture(glm::ivec2 size, const TextureOptions& options) : m_options(options) { Resize(size); }

Texture::Texture(Picture picture, const TextureOptions& options)
    : m_size(picture.size), m_options(options), m_pixels(std::move(picture.bytes)) {
    // A picture has four bytes to a pixel, so the format is set to match, whatever the options
    // said.
    m_options.format = TextureFormat::Rgba;
}

Texture::~Texture() = default;

std::span<uint8_t> Texture::EditPixels() {
    // Counted when the span is handed out, so later writes through the same span do not raise it
    // again.
    ++m_version;
    return m_pixels;
}

void Texture::Resize(glm::ivec2 size) {
    size = glm::max(size, 0);
    const size_t pixelSize = m_options.format == TextureFormat::Rgba ? 4 : 1;
    std::vector<uint8_t> pixels(pixelSize * size.x * size.y);
    // Going from 4 by 4 to 2 by 8 keeps 2 by 4 pixels, and the rest are zero. Rows are copied one
    // at a time because the two widths differ.
    const glm::ivec2 kept = m_pixels.empty() ? glm::ivec2(0) : glm::min(size, m_size);
    for (int y = 0; y < kept.y; ++y) {
        std::copy_n(m_pixels.data() + pixelSize * m_size.x * y, pixelSize * kept.x,
                    pixels.data() + pixelSize * size.x * y);
    }
    m_pixels = std::move(pixels);
    m_size = size;
    ++m_version;
}

Sprite& Texture::AsSprite() {
    // Made on the first request and then kept, so each call returns the same sprite.
    if (!m_sprite) {
        m_sprite = std::make_unique<Sprite>(*this);
        m_sprite->SetName(Name());
    }
    return *m_sprite;
}

Entity* Texture::FindInner(std::string_view name, const Type& wanted) {
    return name.empty() && TypeOf<Sprite>().IsA(wanted) ? &AsSprite() : nullptr;
}

RenderTarget::RenderTarget(glm::ivec2 size) : m_width(size.x), m_height(size.y) { RenderTarget::OnLoad(); }

// At least one pixel a side, whether the size came from code or from content.
void RenderTarget::OnLoad() { m_size = glm::max(glm::ivec2(m_width, m_height), 1); }

}  // namespace engine
