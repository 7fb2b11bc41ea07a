/*
 * Creates and deletes an OpenGL object of any listed kind, so that an owner needs only a kind and
 * a name. Both functions need a current context.
 */
#include "engine/render/gl/gl_object.h"

namespace engine {

GLuint CreateGlObject(GlKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GlKind::Buffer: glGenBuffers(1, &name); break;
        case GlKind::VertexArray: glGenVertexArrays(1, &name); break;
        case GlKind::Texture: glGenTextures(1, &name); break;
        case GlKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case GlKind::Framebuffer: glGenFramebuffers(1, &name); break;
        // Programs come as a return value, which is 0 on failure.
        case GlKind::Program: name = glCreateProgram(); break;
    }
    return name;
}

// OpenGL ignores the name 0 for each of these kinds, so deleting it does nothing.
void DeleteGlObject(GlKind kind, GLuint name) {
    switch (kind) {
        case GlKind::Buffer: glDeleteBuffers(1, &name); break;
        case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case GlKind::Texture: glDeleteTextures(1, &name); break;
        case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case GlKind::Program: glDeleteProgram(name); break;
    }
}

}  // namespace engine
