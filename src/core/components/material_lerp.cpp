/*
 * Passes one blend parameter to a list of entries, each of which writes a float or colour property
 * of its material.
 */
#include "core/components/material_lerp.h"

#include "engine/render/assets/material.h"

namespace orvex {

DESCRIBE_TYPE(MaterialLerp::MaterialMod) {
    FIELD(m_material).Required();
    FIELD(m_propertyName);
}

DESCRIBE_TYPE(MaterialLerp::MaterialModFloat) {
    FIELD(m_from);
    FIELD(m_to);
}

void MaterialLerp::MaterialModFloat::Apply(float time) const {
    // Qualified because the plain name would find the member `MaterialLerp::Lerp`, which takes one
    // argument.
    m_material->SetFloat(m_propertyName, engine::Lerp(m_from, m_to, time));
}

DESCRIBE_TYPE(MaterialLerp::MaterialModColor) {
    FIELD(m_from);
    FIELD(m_to);
}

void MaterialLerp::MaterialModColor::Apply(float time) const {
    m_material->SetColor(m_propertyName, engine::Lerp(m_from, m_to, time));
}

DESCRIBE_TYPE(MaterialLerp) { FIELD(m_materialMods); }

void MaterialLerp::Lerp(float t) const {
    for (const std::unique_ptr<MaterialMod>& mod : m_materialMods) {
        // Null entries are skipped, and where two write the same property the later one wins.
        if (mod) mod->Apply(t);
    }
}

}  // namespace orvex
