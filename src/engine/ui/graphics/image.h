#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image_shape.h"

namespace engine {

class Sprite;

/// A sprite, or without one a flat colour. A sprite with a border is drawn in nine slices.
class Image : public Graphic {
    DECLARE_TYPE(Image, Graphic);

public:
    const Ref<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(const Ref<Sprite>& sprite);
    void SetPreserveAspect(bool preserve) {
        m_preserveAspect = preserve;
        MarkGeometryDirty();
    }
    float FillAmount() const { return m_fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);

private:
    void BuildGeometry(const Rect& area, UiMesh& mesh) override;
    bool IsGeometryStale() const override { return m_builtSprite != m_sprite.Get(); }

    Ref<Sprite> m_sprite;
    float m_borderScale = 1;  ///< Units for each pixel of the sprite's border.
    bool m_preserveAspect = false;
    FillDirection m_fillDirection = FillDirection::Right;
    float m_fillAmount = 1;
    const Sprite* m_builtSprite = nullptr;  ///< Only compared: the geometry must not outlive its texture.
};

}  // namespace engine
