/*
 * Describes the corner gradient for reflection and reads a text style from a material's shader
 * properties.
 */
#include "engine/text/text_style.h"

#include "engine/render/assets/material.h"

namespace engine {

DESCRIBE_TYPE(CornerGradient) {
    FIELD(m_topLeft);
    FIELD(m_topRight);
    FIELD(m_bottomLeft);
    FIELD(m_bottomRight);
}

TextStyle TextStyle::Of(const Material& material) {
    // Static, so that the names are made once, on the first call.
    static const ShaderName kOutlineColor = "_OutlineColor";
    static const ShaderName kOutlineWidth = "_OutlineWidth";
    static const ShaderName kUnderlayColor = "_UnderlayColor";
    static const ShaderName kUnderlayOffset = "_UnderlayOffset";
    static const ShaderName kUnderlaySoftness = "_UnderlaySoftness";
    // Values pass through unclamped; TextMesher limits the growth and skips coats whose colour has
    // no alpha.
    return {.outlineColor = material.GetColor(kOutlineColor),
            .outlineWidth = material.GetFloat(kOutlineWidth),
            .underlayColor = material.GetColor(kUnderlayColor),
            .underlayOffset = material.GetVector(kUnderlayOffset),
            .underlaySoftness = material.GetFloat(kUnderlaySoftness)};
}

}  // namespace engine
