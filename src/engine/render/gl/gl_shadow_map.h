#pragma once

#include <memory>

#include "engine/render/gl/gl_texture.h"

namespace engine {

/// A square depth buffer that shaders read as `u_shadowMap`.
class GlShadowMap {
public:
    /// Gives a depth texture the memory of a map of that side, cleared. Any context that shares it may do it, on any
    /// thread, while nobody else uses it.
    static void MakeStorage(GLuint depth, int side);
    /// From now on draws into `depth`, whose storage `MakeStorage` has finished at that side.
    void AttachStorage(std::unique_ptr<GlTexture> depth, int side);
    /// Of its storage; 0 while it has none.
    int Side() const { return m_side; }

    /// Clears it and sends what is drawn next into it, until `EndDrawing`. Storage of another side is made here first.
    void BeginDrawing(int side);
    void EndDrawing() const;

private:
    std::unique_ptr<GlTexture> m_depth = std::make_unique<GlTexture>();
    GlObject<GlKind::Framebuffer> m_framebuffer;
    int m_side = 0;
};

}  // namespace engine
