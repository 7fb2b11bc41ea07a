/*
 * Describes the stored fields of avatar choices: what identifies a choice, and the colours or
 * shapes that the two special kinds add.
 */
#include "progression/avatar/customization_config.h"

#include "engine/render/assets/mesh.h"
#include "engine/render/assets/sprite.h"

namespace orvex {

DESCRIBE_TYPE(CustomizationConfigBase) {
    FIELD(m_id);
    FIELD(m_area);
    FIELD(m_type);
}

DESCRIBE_TYPE(CustomizationConfigColourPalette) {
    FIELD(m_primaryColor);
    FIELD(m_secondaryColor);
    FIELD(m_tertiaryColor);
}

DESCRIBE_TYPE(CustomizationConfigMesh) {
    FIELD(m_mesh);
    FIELD(m_sprite);
    FIELD(m_aspectRatio);
}

}  // namespace orvex
