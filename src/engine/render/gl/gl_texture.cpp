/*
 * Fills two-dimensional textures with colour pixels or as depth storage, by name, so that no
 * `GlTexture` is needed. Both paths go through `BindForUpload`, which binds the texture on a spare
 * unit and sets its filters and wrapping before the storage is made. That unit stays active
 * afterwards, so code that binds a texture for drawing must choose its unit first, as `Bind` does.
 */
#include "engine/render/gl/gl_texture.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

/// No shader samples this unit, so an upload between two bindings disturbs neither.
constexpr int kUploadUnit = 15;

GLint WrapOf(TextureWrap wrap) {
    switch (wrap) {
        case TextureWrap::Repeat: return GL_REPEAT;
        case TextureWrap::Mirror: return GL_MIRRORED_REPEAT;
        case TextureWrap::Clamp: break;
    }
    return GL_CLAMP_TO_EDGE;
}

GLint ShrinkFilterOf(const TextureOptions& options) {
    if (!options.mipmaps) return options.smoothReduced ? GL_LINEAR : GL_NEAREST;
    if (options.smoothReduced) return options.blendMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    return options.blendMipmaps ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

}  // namespace

void GlTexture::UploadInto(GLuint texture, glm::ivec2 size, const TextureOptions& options,
                           std::span<const uint8_t> pixels, int skippedLevels) {
    BindForUpload(texture, ShrinkFilterOf(options), options.smooth ? GL_LINEAR : GL_NEAREST, options.wrapU,
                  options.wrapV);
    const bool rgba = options.format == TextureFormat::Rgba;
    // Rows are packed: a one-byte-per-pixel image 3 wide has 3 bytes a row, where GL's default
    // alignment of 4 would skip one.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Mipmaps are built from the base level, which an earlier upload may have raised, so it goes
    // back to 0 first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, size.x, size.y, 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
    if (!options.mipmaps) return;
    glGenerateMipmap(GL_TEXTURE_2D);
    // A 256 by 64 texture has levels 0 to 8, as the bit width of 256 is 9; asking to skip 10 is
    // held to 8, the single pixel.
    const int smallestLevel = std::bit_width(static_cast<unsigned>(std::max({size.x, size.y, 1}))) - 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::clamp(skippedLevels, 0, smallestLevel));
}

void GlTexture::AllocateDepthInto(GLuint texture, glm::ivec2 size) {
    BindForUpload(texture, GL_LINEAR, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Makes a look-up return how the reference compares with the stored depth, as
    // `sampler2DShadow` needs, rather than the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, m_texture);
}

void GlTexture::BindForUpload(GLuint texture, GLint shrinkFilter, GLint growFilter, TextureWrap wrapU,
                              TextureWrap wrapV) {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinkFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, growFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(wrapV));
}

}  // namespace engine
