/*
 * Writes the chosen set of values into one property block, then gives that block to the renderers.
 * The block is kept between calls and is not cleared.
 */
#include "core/components/material_property_block_helper.h"

#include <stdexcept>

#include "engine/render/components/renderer.h"

namespace orvex {

DESCRIBE_TYPE(MaterialPropertyBlockHelper::PropBlockVals) {
    FIELD(m_propertyName);
    FIELD(m_propertyType);
    FIELD(m_intValue);
    FIELD(m_floatValue);
    FIELD(m_vectorValue);
    FIELD(m_colorValue);
}

DESCRIBE_TYPE(MaterialPropertyBlockHelper) {
    FIELD(m_renderers);
    FIELD(m_propertyActiveValues);
    FIELD(m_propertyInactiveValues);
    OPERATION(SetPropertyBlocksActive);
}

void MaterialPropertyBlockHelper::SetPropertyBlocksActive(bool isActive) {
    for (const PropBlockVals& value : isActive ? m_propertyActiveValues : m_propertyInactiveValues) Write(value);
    // An unknown type throws before this loop, so the renderers are not updated, although the
    // block may already hold some of the new values.
    for (const Ref<Renderer>& renderer : m_renderers) renderer->SetProperties(m_propertyBlock);
}

void MaterialPropertyBlockHelper::Write(const PropBlockVals& value) {
    const ShaderName name = value.m_propertyName;
    switch (value.m_propertyType) {
        case PropBlockTypes::Int: return m_propertyBlock.SetInt(name, value.m_intValue);
        case PropBlockTypes::Float: return m_propertyBlock.SetFloat(name, value.m_floatValue);
        // The authored pair fills x and y: (3, 4) is written as (3, 4, 0, 0).
        case PropBlockTypes::Vector: return m_propertyBlock.SetVector(name, Vec4(value.m_vectorValue, 0, 0));
        case PropBlockTypes::Color: return m_propertyBlock.SetColor(name, value.m_colorValue);
    }
    // The cases above all return, so this is reached only by a value outside the enum.
    throw std::out_of_range(value.m_propertyName + " has an unknown type");
}

}  // namespace orvex
