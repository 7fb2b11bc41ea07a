#pragma once

#include "engine/math/vector.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

inline constexpr int kMaxLights = 4;

/// The `Frame` block of shaders/lib/frame.glsl, which says what each member holds.
struct FrameValues {
    Mat4 viewProjection{1};
    Mat4 worldToShadow{1};
    Vec4 eye;
    Vec4 toSun;
    Vec4 sunLight;
    Vec4 skyLight;
    Vec4 groundLight;
    Vec4 hazeColor;
    Vec4 haze;
    Vec4 wind;
    Vec4 lightPlaces[kMaxLights];
    Vec4 lightColors[kMaxLights];
};

/// The buffer through which every shader reads the `FrameValues`.
class GlFrameBlock {
public:
    void Upload(const FrameValues& values) const;

private:
    GlObject<GlKind::Buffer> m_buffer;
};

}  // namespace engine
