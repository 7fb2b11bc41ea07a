#pragma once

#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/assets/shader_name.h"
#include "engine/scene/ref.h"

namespace engine {

class Json;
class Texture;

/// Values for a shader's properties. A material has one, and so has each renderer, whose values win.
/// Content writes `{ "_Gloss": 0.5, "_Color": "#ff8800", "_Flow": [0, 0, 1] }`.
class PropertyBlock {
public:
    void SetInt(ShaderName name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(ShaderName name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetColor(ShaderName name, Color color) { SetVector(name, {color.r, color.g, color.b, color.a}); }
    void SetVector(ShaderName name, Vec4 value);
    void SetTexture(ShaderName name, const Ref<Texture>& texture);

    /// Numbers are in x, and colours in all four.
    std::optional<Vec4> FindValue(ShaderName name) const;
    const Texture* FindTexture(ShaderName name) const;

    bool IsEmpty() const { return m_values.empty() && m_textures.empty(); }
    void Clear();

    void FromJson(const Json& json);
    void ToJson(Json& json) const;

private:
    std::vector<std::pair<ShaderName, Vec4>> m_values;
    std::vector<std::pair<ShaderName, Ref<Texture>>> m_textures;
};

}  // namespace engine
