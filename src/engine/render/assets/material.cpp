/*
 * Lists a material's stored fields, and reads its values with the shader's defaults as fallback.
 * Loading copies the authored textures and keywords into the property block and keyword set that
 * the getters read.
 */
#include "engine/render/assets/material.h"

#include "engine/render/assets/shader.h"
#include "engine/render/assets/texture.h"

namespace engine {

DESCRIBE_TYPE(Material) {
    FIELD(m_shader).Required();
    FIELD(m_blend);
    FIELD(m_cull);
    FIELD(m_depthTest);
    FIELD(m_queue);
    FIELD(m_properties);
    FIELD(m_textures);
    FIELD(m_keywords);
}

Material::Material(const Ref<Shader>& shader, const RenderState& state)
    : m_shader(shader), m_blend(state.blend), m_cull(state.cull), m_depthTest(state.depthTest) {}

void Material::SetState(const RenderState& state) {
    m_blend = state.blend;
    m_cull = state.cull;
    m_depthTest = state.depthTest;
}

// A value set on the material wins even when it is zero. `GetColor`, `GetFloat` and `GetInt` all
// come through here, so they share the fallback.
Vec4 Material::GetVector(ShaderName name) const {
    if (const auto value = m_properties.FindValue(name)) return *value;
    return m_shader ? m_shader->Source().DefaultOf(name) : Vec4();
}

Color Material::GetColor(ShaderName name) const {
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

// Later setter calls change the live copies and leave the authored lists alone.
void Material::OnLoad() {
    for (const auto& [name, texture] : m_textures) SetTexture(name, texture);
    for (const std::string& keyword : m_keywords) SetKeyword(keyword, true);
}

void Material::Check(Faults& faults) const {
    // Without a shader there is no keyword list to compare with.
    if (!m_shader) return;
    for (const std::string& keyword : m_keywords) {
        if (std::ranges::count(m_shader->Source().keywords, ShaderName(keyword)) > 0) continue;
        faults.push_back(fmt::format("the shader {} has no keyword \"{}\"", m_shader->Name(), keyword));
    }
}

}  // namespace engine
