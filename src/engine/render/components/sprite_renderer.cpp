/*
 * Draws a sprite as one quad in its object's plane, sized by its longer side whatever its
 * resolution.
 */
#include "engine/render/components/sprite_renderer.h"

#include "engine/render/assets/sprite.h"
#include "engine/render/draw_list.h"

namespace engine {

DESCRIBE_TYPE(SpriteRenderer) {
    FIELD(m_sprite);
    FIELD(m_color);
    FIELD(m_size);
    OPERATION(SetSprite);
}

Vec2 SpriteRenderer::HalfSize() const {
    const Vec2 pixels = m_sprite ? m_sprite->Size() : Vec2();
    // At size 1, a sprite of 200 by 100 gets 0.5 by 0.25. The 1 avoids a division by zero when
    // there is no sprite.
    return pixels * (m_size / 2 / std::max({pixels.x, pixels.y, 1.0F}));
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!m_sprite || m_color.a <= 0) return;
    const Vec2 half = HalfSize();
    const Rect uv = m_sprite->UvRect();
    const auto corner = [&](Vec2 at) {
        // `at` goes from 0 to 1 across both the quad and the UV rectangle, so 0 maps to -half and
        // 1 to +half.
        return BatchVertex{Vec3(half * (at * 2.0F - 1.0F), 0), uv.Min() + uv.Size() * at, Pack(m_color)};
    };
    const std::array corners{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    list.AddQuads(SharedMaterial(), corners, {.texture = m_sprite->GetTexture(), .placement = &Owner().LocalToWorld()});
}

Bounds SpriteRenderer::WorldBounds() const {
    return Bounds{kZero, Vec3(HalfSize(), 0)}.Transformed(Owner().LocalToWorld());
}

}  // namespace engine
