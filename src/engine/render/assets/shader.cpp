/*
 * Finds shaders in the content by name, and passes collected variants to the current graphics to
 * be compiled.
 */
#include "engine/render/assets/shader.h"

#include "engine/content/content.h"
#include "engine/render/graphics.h"

namespace engine {

DESCRIBE_TYPE(Shader) {}

Ref<Shader> Shader::Find(std::string_view name) {
    const std::string path = fmt::format("shaders/{}", name);
    // Asking first is what makes an unknown name give an empty reference instead of a failed load.
    return Content::Exists(path) ? Content::Load<Shader>(path) : nullptr;
}

void ShaderVariantCollection::Add(Shader& shader, PassType pass, std::span<const std::string> keywords) {
    // The keyword texts become `ShaderName`s here. Duplicate variants are not filtered out.
    m_variants.push_back({shader, pass, {keywords.begin(), keywords.end()}});
}

void ShaderVariantCollection::WarmUp() const {
    if (Graphics* graphics = Graphics::Current()) graphics->WarmUp(*this);
}

}  // namespace engine
