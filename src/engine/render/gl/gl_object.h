#pragma once

#include <epoxy/gl.h>

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

GLuint CreateGlObject(GlKind kind);
void DeleteGlObject(GlKind kind, GLuint name);

/// Owns one OpenGL object. The context must be current for as long as it lives.
template <GlKind Kind>
class GlObject {
public:
    GlObject() : m_name(CreateGlObject(Kind)) {}
    ~GlObject() { DeleteGlObject(Kind, m_name); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    operator GLuint() const { return m_name; }

private:
    GLuint m_name;
};

}  // namespace engine
