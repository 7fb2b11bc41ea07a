/*
 * Turns a shader's single source text into a linked program and writes its uniforms. The
 * constructor compiles the text once per stage behind a shared preamble, links, makes the program
 * current and then looks up what will be set later. Uniform writes go to whichever program is in
 * use, so the setters need `Use` first. Failed compiles and links leave the constructor as
 * exceptions.
 */
#include "engine/render/gl/gl_program.h"

#include <stdexcept>

#include "engine/render/gl/gl_geometry.h"
#include "engine/system/log.h"

namespace engine {
namespace {

constexpr GLsizei kLongestMessage = 2048;

std::string Preamble(const ShaderSource& source, uint32_t keywordMask, int levelOfDetail) {
    // The stricter dialect wherever it is understood, so that a shader which a headset would refuse fails here too.
    const bool embedded = !epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    // GLSL accepts only blanks and comments ahead of the version line, so it opens the text, and
    // the shader's source can't bring its own.
    std::string text = embedded ? "#version 300 es\n" : "#version 330 core\n";
    text += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    text += fmt::format("#define SHADER_LOD {}\n#define MAX_BONES {}\n", levelOfDetail, kMaxBones);
    for (size_t i = 0; i < source.keywords.size(); ++i) {
        // The shift binds tighter than the `&`: a mask of 5 defines keywords 0 and 2 and leaves
        // out 1.
        if (keywordMask >> i & 1) text += fmt::format("#define {}\n", source.keywords[i].Text());
    }
    return text;
}

}  // namespace

void GlProgram::Property::Set(Vec4 value) const {
    switch (type) {
        case GL_FLOAT: return glUniform1f(location, value.x);
        case GL_FLOAT_VEC2: return glUniform2fv(location, 1, &value.x);
        case GL_FLOAT_VEC3: return glUniform3fv(location, 1, &value.x);
        case GL_FLOAT_VEC4: return glUniform4fv(location, 1, &value.x);
        // These take x cut towards zero, so 2.7 arrives as 2 and a bool given 0.5 is false.
        case GL_INT:
        case GL_BOOL: return glUniform1i(location, static_cast<int>(value.x));
        default: break;
    }
}

GlProgram::GlProgram(const ShaderSource& source, uint32_t keywordMask, int levelOfDetail) {
    const std::string preamble = Preamble(source, keywordMask, levelOfDetail);
    Attach(GL_VERTEX_SHADER, preamble + "#define VERTEX\n" + source.text);
    Attach(GL_FRAGMENT_SHADER, preamble + "#define FRAGMENT\n" + source.text);
    Link();
    // The sampler units below, and those in `FindProperties`, are written with `glUniform1i`,
    // which acts on the current program.
    Use();
    FindProperties(source);
    m_bones = glGetUniformLocation(m_program, "u_bones");
    glUniform1i(glGetUniformLocation(m_program, "u_shadowMap"), kShadowMapUnit);
    const GLuint frame = glGetUniformBlockIndex(m_program, "Frame");
    // A shader that never reads the block may have no index for it, and binding that would raise a
    // GL error.
    if (frame != GL_INVALID_INDEX) glUniformBlockBinding(m_program, frame, kFrameBlockBinding);
}

void GlProgram::StartCompiler() {
    const ShaderSource source{.text =
                                  "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                                  "#ifdef FRAGMENT\nout vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n#endif\n"};
    try {
        const GlProgram started(source, 0, 0);
    } catch (const std::runtime_error& fault) {
        LogError("The shader compiler does not start: {}", fault.what());
    }
    // GL puts off deleting a program that is current, so the one built above can go only once it
    // is released here.
    glUseProgram(0);
}

void GlProgram::SetBones(std::span<const Mat4> bones) const {
    if (!bones.empty()) glUniformMatrix4fv(m_bones, static_cast<GLsizei>(bones.size()), GL_FALSE, &bones[0][0].x);
}

void GlProgram::Attach(GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(m_program, shader);
    glDeleteShader(shader);  // It lives on with the program.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    char message[kLongestMessage] = "";
    glGetShaderInfoLog(shader, kLongestMessage, nullptr, message);
    // This leaves the constructor, so `~GlProgram` never runs, but `m_program` is already built
    // and its own destructor still does.
    throw std::runtime_error(message);
}

void GlProgram::Link() {
    // Locations take effect at the next link, so they must be bound before it.
    for (GLuint i = 0; i < kAttributeNames.size(); ++i) glBindAttribLocation(m_program, i, kAttributeNames[i]);
    glLinkProgram(m_program);

    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char message[kLongestMessage] = "";
    glGetProgramInfoLog(m_program, kLongestMessage, nullptr, message);
    throw std::runtime_error(message);
}

void GlProgram::FindProperties(const ShaderSource& source) {
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    // Counting starts from the shadow map's unit, 0, so the first two material samplers get units
    // 1 and 2.
    int lastUnit = kShadowMapUnit;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = "";
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, i, sizeof name, nullptr, &length, &type, name);
        if (name[0] != '_') continue;

        Property property{.name = name, .location = glGetUniformLocation(m_program, name), .type = type};
        property.fallback = source.DefaultOf(property.name);
        if (type == GL_SAMPLER_2D) glUniform1i(property.location, property.textureUnit = ++lastUnit);
        m_properties.push_back(property);
    }
}

}  // namespace engine
