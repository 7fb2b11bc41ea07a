#pragma once

#include <cstdint>

#include "engine/render/graphics.h"

namespace engine {

/// A surface round colour textures that somebody else owns, such as a headset's images.
class TextureSurface {
public:
    /// The OpenGL formats that hold sRGB-encoded colour, best first.
    static constexpr std::int64_t kSrgbFormats[] = {0x8C43, 0x8C41};

    TextureSurface();
    ~TextureSurface();
    TextureSurface(const TextureSurface&) = delete;
    TextureSurface& operator=(const TextureSurface&) = delete;

    /// The texture's size is taken to include the render scale.
    Surface Attach(unsigned texture, glm::ivec2 size);
    /// Fills the window with the middle of the attached texture.
    void CopyToWindow(glm::ivec2 windowSize) const;
    /// Lets go of the texture, and sends what was drawn on its way.
    void Detach() const;
    /// Waits until all that was drawn has arrived, after which the owner may free its textures.
    static void FinishDrawing();

private:
    unsigned m_framebuffer = 0;
    glm::ivec2 m_size{0};
};

}  // namespace engine
