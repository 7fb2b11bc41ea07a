#include "engine/render/gl/gl_framebuffer.h"

#include <algorithm>
#include <array>

#include "engine/system/log.h"

namespace engine {
namespace {

void AttachRenderbuffer(GLuint renderbuffer, GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

}  // namespace

void GlFramebuffer::Allocate(glm::ivec2 size, int samples) {
    if (size == m_size && samples == m_samples) return;
    m_size = size;
    m_samples = samples;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    AttachRenderbuffer(m_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
    if (samples > 1) {
        AttachRenderbuffer(m_sampledColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    } else {
        m_color.Upload(size, {}, {});
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color.Name(), 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogError("Cannot draw to {} by {} pixels with {} samples", size.x, size.y, samples);
    }
    const std::array<GLfloat, 4> clear{};
    glClearBufferfv(GL_COLOR, 0, clear.data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void GlFramebuffer::BeginDrawing(Color background) const {
    GoOnDrawing();
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlFramebuffer::GoOnDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size.x, m_size.y);
}

void GlFramebuffer::CopyTo(GLuint framebuffer, glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == m_size ? GL_NEAREST : GL_LINEAR);
}

Picture GlFramebuffer::Read() const {
    Picture picture{m_size, std::vector<uint8_t>(static_cast<size_t>(m_size.x) * m_size.y * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.bytes.data());
    return picture;
}

}  // namespace engine
