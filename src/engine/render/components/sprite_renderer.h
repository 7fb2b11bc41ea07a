#pragma once

#include "engine/render/components/renderer.h"

namespace engine {

class Sprite;

/// Shows a sprite in its object's XY plane, centred, the right way round for a viewer who looks along +Z.
class SpriteRenderer : public Renderer {
    DECLARE_TYPE(SpriteRenderer, Renderer);

public:
    const Ref<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(const Ref<Sprite>& sprite) { m_sprite = sprite; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

private:
    Vec2 HalfSize() const;

    Ref<Sprite> m_sprite;
    Color m_color;
    float m_size = 1;  ///< Of its longer side, before the object's scale.
};

}  // namespace engine
