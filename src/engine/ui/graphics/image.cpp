/*
 * Builds the mesh of a picture or a plain coloured area, with optional border and partial fill,
 * and marks it dirty only when a setter brings a real change.
 */
#include "engine/ui/graphics/image.h"

#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"

namespace engine {

DESCRIBE_TYPE(Image) {
    FIELD(m_sprite);
    FIELD(m_borderScale);
    FIELD(m_preserveAspect);
    FIELD(m_fillDirection);
    FIELD(m_fillAmount);
    OPERATION(SetSprite);
    OPERATION(SetFillAmount);
}

void Image::SetSprite(const Ref<Sprite>& sprite) {
    if (std::exchange(m_sprite, sprite) != sprite) MarkGeometryDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN becomes 0, since it differs even from itself and would force a rebuild at each call.
    amount = std::isnan(amount) ? 0 : Clamp01(amount);
    if (std::exchange(m_fillAmount, amount) != amount) MarkGeometryDirty();
}

void Image::BuildGeometry(const Rect& area, UiMesh& mesh) {
    m_builtSprite = m_sprite.Get();
    if (m_color.a <= 0) return;
    ImageShape shape{.area = area, .fillDirection = m_fillDirection, .fillAmount = m_fillAmount, .color = m_color};
    // Without a texture the shape keeps the whole area and the plain colour.
    const Texture* texture = m_sprite ? m_sprite->GetTexture() : nullptr;
    if (texture) {
        if (m_preserveAspect) shape.area = FitInside(area, m_sprite->Size());
        const Vec2 textureSize = texture->Size();
        shape.uv = m_sprite->UvRect();
        shape.border = m_sprite->Border() * m_borderScale;
        // Only the drawn border is scaled: 16 pixels of a 64 pixel texture at scale 2 are drawn 32
        // wide but still sample 0.25 of it.
        shape.uvBorder = m_sprite->Border() / Vec4(textureSize, textureSize);
    }
    shape.AppendTo(mesh, {.picture = texture});
}

}  // namespace engine
