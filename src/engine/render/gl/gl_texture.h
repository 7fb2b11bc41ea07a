#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "engine/render/assets/texture_format.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

/// Pixels on the graphics card, read beyond their edges as the options say.
class GlTexture {
public:
    /// With no pixels it is only allocated. A mipmapped texture is halved `skippedLevels` times.
    void Upload(glm::ivec2 size, const TextureOptions& options, std::span<const uint8_t> pixels,
                int skippedLevels = 0) {
        UploadInto(m_texture, size, options, pixels, skippedLevels);
    }
    /// The same for a texture by name, which any context that shares it may do.
    static void UploadInto(GLuint texture, glm::ivec2 size, const TextureOptions& options,
                           std::span<const uint8_t> pixels, int skippedLevels = 0);
    /// Makes it a depth buffer that a `sampler2DShadow` reads.
    void AllocateDepth(glm::ivec2 size) { AllocateDepthInto(m_texture, size); }
    /// The same for a texture by name, which any context that shares it may do.
    static void AllocateDepthInto(GLuint texture, glm::ivec2 size);

    void Bind(int unit) const;
    GLuint Name() const { return m_texture; }

private:
    static void BindForUpload(GLuint texture, GLint shrinkFilter, GLint growFilter,
                              TextureWrap wrapU = TextureWrap::Clamp, TextureWrap wrapV = TextureWrap::Clamp);

    GlObject<GlKind::Texture> m_texture;
};

}  // namespace engine
