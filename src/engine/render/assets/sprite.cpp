/*
 * Works out a sprite's size and its place in the texture from a pixel rectangle, or from the whole
 * texture when that has no width.
 */
#include "engine/render/assets/sprite.h"

#include "engine/render/assets/texture.h"

namespace engine {

DESCRIBE_TYPE(Sprite) {
    FIELD(m_texture).Required();
    FIELD(m_rect);
    FIELD(m_border);
}

Sprite::Sprite(Texture& texture, Vec4 border) : m_texture(texture), m_border(border) {}

Vec2 Sprite::Size() const {
    if (m_rect.z > 0) return {m_rect.z, m_rect.w};
    return m_texture ? Vec2(m_texture->Size()) : Vec2();
}

Rect Sprite::UvRect() const {
    if (m_rect.z <= 0 || !m_texture) return {0, 0, 1, 1};
    const Vec2 size = m_texture->Size();
    // A rectangle at (64, 0) of 32 by 32 pixels in a texture of 128 by 64 gives 0.5, 0, 0.25 and
    // 0.5.
    return {m_rect.x / size.x, m_rect.y / size.y, m_rect.z / size.x, m_rect.w / size.y};
}

}  // namespace engine
