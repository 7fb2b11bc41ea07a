/*
 * Makes, clears, draws into and copies out of a framebuffer's storage. With one sample the colour
 * is a texture; with more, colour and depth are both multisampled renderbuffers. Allocate does all
 * the making at once, while MakeStorage, ClearStorage and then AttachStorage split it into steps.
 * Those put the earlier draw binding back, but BeginDrawing, GoOnDrawing, CopyTo and Read leave
 * theirs changed.
 */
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
    // Asking for 8 samples where the driver allows 4 gives 4. Colour and depth both come through
    // here, so their counts agree, as completeness demands.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

/// Into the bound framebuffer.
void AttachOneSample(const GlFramebuffer::Storage& storage) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, storage.depth);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage.color, 0);
}

bool IsComplete(glm::ivec2 size, int samples) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    LogError("Cannot draw to {} by {} pixels with {} samples", size.x, size.y, samples);
    return false;
}

void ClearColor() {
    // This way of clearing leaves the colour set by glClearColor as it is.
    const std::array<GLfloat, 4> clear{};
    glClearBufferfv(GL_COLOR, 0, clear.data());
}

}  // namespace

void GlFramebuffer::Allocate(glm::ivec2 size, int samples) {
    if (size == m_size && samples == m_samples) return;
    if (samples <= 1) {
        MakeStorage(StorageNames(), size);
        if (!AttachStorage(size)) return;
        // AttachStorage has put the earlier binding back by now, so clearing needs its own.
        const BoundFramebuffer bound(m_framebuffer);
        return ClearColor();
    }
    // Noted before the check, so that a size that fails isn't tried and logged again at each call.
    m_size = size;
    m_samples = samples;
    const BoundFramebuffer bound(m_framebuffer);
    AttachRenderbuffer(m_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
    AttachRenderbuffer(m_sampledColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    if (IsComplete(size, samples)) ClearColor();
}

void GlFramebuffer::MakeStorage(const Storage& storage, glm::ivec2 size) {
    glBindRenderbuffer(GL_RENDERBUFFER, storage.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    GlTexture::UploadInto(storage.color, size, {}, {});
}

void GlFramebuffer::ClearStorage(const Storage& storage, glm::ivec2 size) {
    // Framebuffers belong to one context, so the clearing one is made here for the while.
    const GlObject<GlKind::Framebuffer> clearing;
    // Declared after the framebuffer, so it is destroyed first and restores the earlier binding
    // before the name is deleted.
    const BoundFramebuffer bound(clearing);
    AttachOneSample(storage);
    if (IsComplete(size, 1)) ClearColor();
}

bool GlFramebuffer::AttachStorage(glm::ivec2 size) {
    m_size = size;
    m_samples = 1;
    const BoundFramebuffer bound(m_framebuffer);
    AttachOneSample(StorageNames());
    return IsComplete(size, 1);
}

void GlFramebuffer::BeginDrawing(Color background) const {
    GoOnDrawing();
    // glClear leaves depth alone while depth writes are off, and an earlier draw may have turned
    // them off.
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
    // Equal sizes copy pixel for pixel; otherwise the colours are blended to fit.
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == m_size ? GL_NEAREST : GL_LINEAR);
}

Picture GlFramebuffer::Read() const {
    // Four bytes a pixel: 100 by 50 takes 20000. OpenGL fills the rows from the bottom up.
    Picture picture{m_size, std::vector<uint8_t>(static_cast<size_t>(m_size.x) * m_size.y * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.bytes.data());
    return picture;
}

}  // namespace engine
