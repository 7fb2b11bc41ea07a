#pragma once

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

/// An sRGB colour in eight bits a channel, as vertices hold it.
using PackedColor = glm::u8vec4;

inline PackedColor Pack(Color color) {
    const auto channel = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5F); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

/// A vertex of geometry that is made anew for each frame. Shaders read it as `a_position`, `a_uv`, `a_color`,
/// `a_color2`, `a_data0` and `a_data1`; the last three mean what the shader likes.
struct BatchVertex {
    Vec3 position;
    Vec2 uv;
    PackedColor color{255};
    PackedColor color2{0};
    Vec4 data0;
    Vec4 data1;
};

}  // namespace engine
