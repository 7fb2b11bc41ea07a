#pragma once

#include "engine/math/color.h"
#include "engine/reflection/described.h"

namespace engine {

class Material;

/// The colours of the corners of each letter.
struct CornerGradient {
    DECLARE_RECORD(CornerGradient);

    static CornerGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    bool operator==(const CornerGradient&) const = default;

    Color m_topLeft;
    Color m_topRight;
    Color m_bottomLeft;
    Color m_bottomRight;
};

/// What a font material adds behind the letters. Lengths are in ems; outline and softness reach 0.15 together at most.
struct TextStyle {
    /// Reads `_OutlineColor`, `_OutlineWidth`, `_UnderlayColor`, `_UnderlayOffset` and `_UnderlaySoftness`.
    static TextStyle Of(const Material& material);
    bool operator==(const TextStyle&) const = default;

    Color outlineColor = kClear;
    float outlineWidth = 0;
    Color underlayColor = kClear;
    Vec2 underlayOffset;
    float underlaySoftness = 0;
};

}  // namespace engine
