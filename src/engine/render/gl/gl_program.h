#pragma once

#include <memory>
#include <span>

#include "engine/render/assets/shader_source.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

/// Where every program finds the `Frame` block and the sun's shadow map.
inline constexpr GLuint kFrameBlockBinding = 0;
inline constexpr int kShadowMapUnit = 0;

/// One compiled variant of a shader.
class GlProgram {
public:
    /// A uniform whose name starts with an underscore, which materials set.
    struct Property {
        ShaderName name;
        GLint location = -1;
        GLenum type = 0;
        int textureUnit = -1;  ///< Samplers only.
        Vec4 fallback;

        void Set(Vec4 value) const;
    };

    /// Bit N of `keywordMask` switches the source's keyword N on. Throws `std::runtime_error` with the compiler's
    /// words.
    GlProgram(const ShaderSource& source, uint32_t keywordMask, int levelOfDetail);

    /// Has the current context's driver get its compiler going with a program of its own, as it does on the first one
    /// that it is given, so that the first variant compiled later costs no more than the next.
    static void StartCompiler();

    void Use() const { glUseProgram(m_program); }
    std::span<const Property> Properties() const { return m_properties; }
    /// It must be in use, as for `Property::Set`.
    void SetBones(std::span<const Mat4> bones) const;

private:
    void Attach(GLenum stage, const std::string& text);
    void Link();
    void FindProperties(const ShaderSource& source);

    GlObject<GlKind::Program> m_program;
    std::vector<Property> m_properties;
    GLint m_bones = -1;
};

}  // namespace engine
