#pragma once

#include "engine/math/vector.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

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
};

/// The buffer through which every shader reads the `FrameValues`.
class GlFrameBlock {
public:
    void Upload(const FrameValues& values) const;

private:
    GlObject<GlKind::Buffer> m_buffer;
};

}  // namespace engine
