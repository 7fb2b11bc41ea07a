/*
 * Binds the described field names to the nested struct that `Surface()` returns, where the values
 * live.
 */
#include "engine/physics/physics_material.h"

namespace engine {

DESCRIBE_TYPE(PhysicsMaterial) {
    FIELD_AS("m_friction", m_surface.friction);
    FIELD_AS("m_bounciness", m_surface.bounciness);
    FIELD_AS("m_frictionCombine", m_surface.frictionCombine);
    FIELD_AS("m_bounceCombine", m_surface.bounceCombine);
}

}  // namespace engine
