#pragma once

#include "engine/render/components/renderer.h"

namespace engine {

/// A soft patch of shade on the collider below its object, which spreads and fades as the object rises.
class ContactShadow : public Renderer {
    DECLARE_TYPE(ContactShadow, Renderer);

public:
    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

private:
    std::string_view UsualMaterial() const override { return "materials/contact_shadow"; }

    float m_radius = 0.2F;  ///< Metres, on the ground.
    float m_strength = 0.6F;
    float m_maxHeight = 2.5F;  ///< Metres at which it has faded away.
    LayerMask m_ground = LayerMask::Everything();
};

}  // namespace engine
