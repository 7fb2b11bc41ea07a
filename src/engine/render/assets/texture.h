#pragma once

#include <span>

#include "engine/content/asset.h"
#include "engine/render/assets/picture.h"
#include "engine/render/assets/texture_format.h"

namespace engine {

class Sprite;

/// Pixels for shaders to read, from a PNG file or from code. Row 0 is the bottom one, where v is 0.
class Texture : public Asset {
    DECLARE_TYPE(Texture, Asset);

public:
    Texture();
    /// All zero at first.
    Texture(glm::ivec2 size, const TextureOptions& options);
    /// Mipmapped, unless the options say otherwise.
    explicit Texture(Picture picture, const TextureOptions& options = {.mipmaps = true});
    ~Texture() override;

    glm::ivec2 Size() const { return m_size; }
    const TextureOptions& Options() const { return m_options; }
    std::span<const uint8_t> Pixels() const { return m_pixels; }
    /// The rows, without padding. What is written reaches the picture when it is next drawn; ask again for each change.
    std::span<uint8_t> EditPixels();
    /// Keeps the pixels that still fit, from the bottom left corner.
    void Resize(glm::ivec2 size);
    /// Rises with each change.
    uint32_t Version() const { return m_version; }

    /// All of it as a sprite. A sprite field that names a texture gets this.
    Sprite& AsSprite();
    Entity* FindInner(std::string_view name, const Type& wanted) override;

protected:
    glm::ivec2 m_size{0};

private:
    TextureOptions m_options;
    std::vector<uint8_t> m_pixels;
    uint32_t m_version = 1;
    std::unique_ptr<Sprite> m_sprite;
};

/// A texture that a camera draws into. Its pixels stay on the graphics card.
class RenderTarget : public Texture {
    DECLARE_TYPE(RenderTarget, Texture);

public:
    RenderTarget() = default;
    explicit RenderTarget(glm::ivec2 size);

private:
    void OnLoad() override;

    int m_width = 256;
    int m_height = 256;
};

}  // namespace engine
