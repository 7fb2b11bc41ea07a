#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/render/assets/shader_source.h"

namespace engine {

/// A .glsl file. Its variants are compiled when first drawn, or by a `ShaderVariantCollection`.
class Shader : public Asset {
    DECLARE_TYPE(Shader, Asset);

public:
    /// The shader "shaders/NAME"; empty, without an error, when there is none.
    static Ref<Shader> Find(std::string_view name);

    explicit Shader(ShaderSource source) : m_source(std::move(source)) {}

    const ShaderSource& Source() const { return m_source; }

private:
    ShaderSource m_source;
};

/// What a variant is drawn for. Every shader casts its shadow with the same program.
enum class PassType { Normal, ShadowCaster };

/// Shader variants to compile ahead of play, since the first use of each stalls a frame.
class ShaderVariantCollection {
public:
    struct Variant {
        Ref<Shader> shader;
        PassType pass = PassType::Normal;
        std::vector<ShaderName> keywords;
    };

    void Add(Shader& shader, PassType pass, std::span<const std::string> keywords);
    std::span<const Variant> Variants() const { return m_variants; }
    /// Each is compiled with the global keywords as they stand. Does nothing when nothing is drawn.
    void WarmUp() const;

private:
    std::vector<Variant> m_variants;
};

}  // namespace engine
