#include "engine/render/gl/gl_shadow_map.h"

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_program.h"

namespace engine {
namespace {

/// Into the bound framebuffer, which then draws no colour.
void AttachDepth(GLuint depth) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum noColor = GL_NONE;
    glDrawBuffers(1, &noColor);
    glReadBuffer(noColor);
}

}  // namespace

void GlShadowMap::MakeStorage(GLuint depth, int side) {
    GlTexture::AllocateDepthInto(depth, {side, side});
    // Framebuffers belong to one context, so the clearing one is made here for the while.
    const GlObject<GlKind::Framebuffer> clearing;
    const BoundFramebuffer bound(clearing);
    AttachDepth(depth);
    glDepthMask(GL_TRUE);
    const GLfloat farthest = 1;
    glClearBufferfv(GL_DEPTH, 0, &farthest);
}

void GlShadowMap::AttachStorage(std::unique_ptr<GlTexture> depth, int side) {
    m_depth = std::move(depth);
    m_side = side;
    const BoundFramebuffer bound(m_framebuffer);
    AttachDepth(m_depth->Name());
}

void GlShadowMap::BeginDrawing(int side) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (side != m_side) {
        m_side = side;
        m_depth->AllocateDepth({side, side});
        AttachDepth(m_depth->Name());
    }
    glViewport(0, 0, side, side);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    // Look-ups beyond the map read its rim, which is left clear so that they find sunlight.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, side - 2, side - 2);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5F, 64);
}

void GlShadowMap::EndDrawing() const {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_depth->Bind(kShadowMapUnit);
}

}  // namespace engine
