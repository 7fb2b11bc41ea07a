#pragma once

#include "engine/content/asset.h"
#include "engine/math/shapes.h"

namespace engine {

class Texture;

/// A rectangle of a texture. A sprite field may also name a PNG directly.
class Sprite : public Asset {
    DECLARE_TYPE(Sprite, Asset);

public:
    Sprite() = default;
    explicit Sprite(Texture& texture, Vec4 border = {});

    const Texture* GetTexture() const { return m_texture.Get(); }
    /// In pixels.
    Vec2 Size() const;
    /// Its place in the texture, from 0 to 1.
    Rect UvRect() const;
    /// The pixels at the left, bottom, right and top that do not stretch when it is nine-sliced.
    Vec4 Border() const { return m_border; }

private:
    Ref<Texture> m_texture;
    Vec4 m_rect;  ///< Left, bottom, width and height in pixels. Without a width, the whole texture.
    Vec4 m_border;
};

}  // namespace engine
