/*
 * Wraps one framebuffer that is lent a different colour texture at each Attach. CopyToWindow reads
 * whatever is attached, so it belongs between Attach and Detach.
 */
#include "engine/render/texture_surface.h"

#include <epoxy/gl.h>

namespace engine {

static_assert(TextureSurface::kSrgbFormats[0] == GL_SRGB8_ALPHA8 && TextureSurface::kSrgbFormats[1] == GL_SRGB8);

TextureSurface::TextureSurface() { glGenFramebuffers(1, &m_framebuffer); }

TextureSurface::~TextureSurface() { glDeleteFramebuffers(1, &m_framebuffer); }

Surface TextureSurface::Attach(unsigned texture, glm::ivec2 size) {
    m_size = size;
    // With this off, OpenGL writes the shader's colours unconverted, even into an sRGB texture.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return {.framebuffer = m_framebuffer, .size = size, .isScaled = true};
}

void TextureSurface::CopyToWindow(glm::ivec2 windowSize) const {
    // A 2000x1000 texture and a 1000x1000 window give a fit of (2, 1); the smaller, 1, leaves a
    // margin of (500, 0). The max avoids dividing by a zero size.
    const Vec2 fit = Vec2(m_size) / Vec2(glm::max(windowSize, 1));
    const glm::ivec2 margin = (Vec2(m_size) - Vec2(windowSize) * std::min(fit.x, fit.y)) / 2.0F;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(margin.x, margin.y, m_size.x - margin.x, m_size.y - margin.y, 0, 0, windowSize.x, windowSize.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void TextureSurface::Detach() const {
    // Bound again because CopyToWindow leaves the window's framebuffer as the draw target.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFlush();
}

void TextureSurface::FinishDrawing() { glFinish(); }

}  // namespace engine
