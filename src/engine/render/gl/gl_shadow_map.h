#pragma once

#include "engine/render/gl/gl_texture.h"

namespace engine {

/// A square depth buffer that shaders read as `u_shadowMap`.
class GlShadowMap {
public:
    /// Clears it and sends what is drawn next into it, until `EndDrawing`.
    void BeginDrawing(int side);
    void EndDrawing() const;

private:
    GlObject<GlKind::Framebuffer> m_framebuffer;
    GlTexture m_depth;
    int m_side = 0;
};

}  // namespace engine
