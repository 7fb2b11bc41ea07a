#pragma once

#include <map>

#include "engine/content/asset.h"
#include "engine/render/assets/keyword_set.h"
#include "engine/render/assets/property_block.h"
#include "engine/render/assets/render_state.h"

namespace engine {

class Shader;

/// A shader, with values for its properties and a way of blending. A change shows on everything that shares it.
///
///     { "type": "Material", "m_shader": "@shaders/unlit", "m_blend": "Additive", "m_cull": "Off",
///       "m_keywords": ["_HAZE_ON"], "m_properties": { "_Color": "#ffcc66" }, "m_textures": { "_MainTex":
///       "@textures/spark" } }
class Material : public Asset {
    DECLARE_TYPE(Material, Asset);

public:
    static inline const ShaderName kMainColor = "_Color";
    static inline const ShaderName kMainTexture = "_MainTex";
    /// Leaves out the pixels that are less opaque than `kAlphaCutoff`, and makes the rest opaque.
    static inline const ShaderName kAlphaTest = "_ALPHATEST_ON";
    static inline const ShaderName kAlphaCutoff = "_Cutoff";

    Material() = default;
    explicit Material(const Ref<Shader>& shader, const RenderState& state = {});

    /// A material of the same name that changes apart from this one. Renderers do not keep it alive: the caller does.
    std::unique_ptr<Material> Copy() const { return std::make_unique<Material>(*this); }

    void SetInt(ShaderName name, int value) { m_properties.SetInt(name, value); }
    void SetFloat(ShaderName name, float value) { m_properties.SetFloat(name, value); }
    void SetColor(ShaderName name, Color color) { m_properties.SetColor(name, color); }
    void SetVector(ShaderName name, Vec4 value) { m_properties.SetVector(name, value); }
    void SetTexture(ShaderName name, const Ref<Texture>& texture) { m_properties.SetTexture(name, texture); }
    void SetMainColor(Color color) { SetColor(kMainColor, color); }

    /// What was never set reads as the shader's default, or else as zero.
    Vec4 GetVector(ShaderName name) const;
    int GetInt(ShaderName name) const { return static_cast<int>(GetFloat(name)); }
    float GetFloat(ShaderName name) const { return GetVector(name).x; }
    Color GetColor(ShaderName name) const;
    const Texture* GetTexture(ShaderName name) const { return m_properties.FindTexture(name); }
    Color MainColor() const { return GetColor(kMainColor); }

    void SetKeyword(ShaderName keyword, bool on) { m_enabledKeywords.Set(keyword, on); }
    bool HasKeyword(ShaderName keyword) const { return m_enabledKeywords.Contains(keyword); }

    const Shader* GetShader() const { return m_shader.Get(); }
    const PropertyBlock& Properties() const { return m_properties; }
    RenderState State() const { return {m_blend, m_cull, m_depthTest}; }
    void SetState(const RenderState& state);
    int Queue() const { return m_queue.value_or(m_blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue); }
    void SetQueue(int queue) { m_queue = queue; }

private:
    void OnLoad() override;
    void Check(Faults& faults) const override;

    Ref<Shader> m_shader;
    BlendMode m_blend = BlendMode::Opaque;
    CullMode m_cull = CullMode::Back;
    bool m_depthTest = true;
    std::optional<int> m_queue;  ///< Without one, the blend mode decides.
    PropertyBlock m_properties;
    std::map<std::string, Ref<Texture>> m_textures;  ///< As authored.
    std::vector<std::string> m_keywords;             ///< As authored.
    KeywordSet m_enabledKeywords;
};

}  // namespace engine
