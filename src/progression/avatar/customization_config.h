#pragma once

#include <string>

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/content/asset.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Mesh;
class Sprite;
}  // namespace engine

namespace orvex {

/// One choice for how an avatar looks.
class CustomizationConfigBase : public Asset {
    DECLARE_TYPE(CustomizationConfigBase, Asset);

public:
    std::string m_id;  ///< Unique within its area and type. Saves and peers rely on it.
    CustomizationArea m_area = CustomizationArea::Outfit;
    CustomizationType m_type = CustomizationType::Colour;
};

/// Colours for an outfit (robe, trim and hand wraps), or one for skin or eyes.
class CustomizationConfigColourPalette : public CustomizationConfigBase {
    DECLARE_TYPE(CustomizationConfigColourPalette, CustomizationConfigBase);

public:
    Color m_primaryColor;
    Color m_secondaryColor;
    Color m_tertiaryColor;
};

/// A shape for the eyes or the eyebrows.
class CustomizationConfigMesh : public CustomizationConfigBase {
    DECLARE_TYPE(CustomizationConfigMesh, CustomizationConfigBase);

public:
    Ref<Mesh> m_mesh;
    Ref<Sprite> m_sprite;      ///< On its tile.
    Vec2 m_aspectRatio{1, 1};  ///< Scales the sprite.
};

}  // namespace orvex
