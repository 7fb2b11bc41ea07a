#pragma once

#include "engine/math/color.h"
#include "engine/render/assets/picture.h"
#include "engine/render/gl/gl_texture.h"

namespace engine {

/// Binds a framebuffer for a while, and then the one that was bound before.
class BoundFramebuffer {
public:
    explicit BoundFramebuffer(GLuint framebuffer) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previous);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    ~BoundFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, m_previous); }
    BoundFramebuffer(const BoundFramebuffer&) = delete;
    BoundFramebuffer& operator=(const BoundFramebuffer&) = delete;

private:
    GLint m_previous = 0;
};

/// A colour and a depth buffer to draw into. With one sample, its colour can be read as a texture.
class GlFramebuffer {
public:
    /// The names of a one-sample framebuffer's colour texture and depth renderbuffer.
    struct Storage {
        GLuint color = 0;
        GLuint depth = 0;
    };

    /// Does nothing when it has that size and that many samples already.
    void Allocate(glm::ivec2 size, int samples = 1);
    /// Gives the objects of `storage` their memory. Any context that shares them may do it, on any thread, while nobody
    /// else uses them.
    static void MakeStorage(const Storage& storage, glm::ivec2 size);
    /// Clears the colour of storage of that size to transparent black, on the same terms.
    static void ClearStorage(const Storage& storage, glm::ivec2 size);
    /// What `MakeStorage` fills for this one.
    Storage StorageNames() const { return {.color = m_color.Name(), .depth = m_depth}; }
    /// Draws into its storage, made at this size with one sample, once the making is finished. False, with the reason
    /// in the log, where it cannot.
    bool AttachStorage(glm::ivec2 size);

    /// Clears it and sends what is drawn next into it.
    void BeginDrawing(Color background) const;
    /// Sends what is drawn next into it, over what it holds.
    void GoOnDrawing() const;
    /// Copies the colour into a framebuffer of the given size. Several samples can be copied only at the same size.
    void CopyTo(GLuint framebuffer, glm::ivec2 size) const;
    /// Needs one sample.
    Picture Read() const;

    GLuint Name() const { return m_framebuffer; }
    const GlTexture& ColorTexture() const { return m_color; }

private:
    GlObject<GlKind::Framebuffer> m_framebuffer;
    GlObject<GlKind::Renderbuffer> m_sampledColor;
    GlObject<GlKind::Renderbuffer> m_depth;
    GlTexture m_color;
    glm::ivec2 m_size{0};
    int m_samples = 0;
};

}  // namespace engine
