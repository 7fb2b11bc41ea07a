/*
 * Tests renderers against cameras, builds a quad mesh and makes flipped copies of textures.
 */
#include "core/utility/render_utils.h"

#include <algorithm>

#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"

namespace orvex {

bool Utils::IsVisibleToAnyCamera(const Renderer& renderer) {
    return renderer.IsActiveAndEnabled() && std::ranges::any_of(Camera::All(), [&renderer](const Ref<Camera>& camera) {
               return camera->CullingMask().Contains(renderer.Owner().Layer()) && camera->Sees(renderer.WorldBounds());
           });
}

std::unique_ptr<Mesh> Utils::BuildQuad(float width, float height) {
    const float x = width / 2;
    const float y = height / 2;
    // The triangles 0-1-2 and 3-2-1 share the edge between corners 1 and 2 and wind the same way,
    // so both face the same side.
    return std::make_unique<Mesh>(MeshData{
        .positions = {{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}, {x, y, 0}},
        .normals = std::vector(4, kForward),
        .uvs = {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
        .indices = {0, 1, 2, 3, 2, 1},
    });
}

std::unique_ptr<Texture> Utils::FlippedTexture(const Texture& original, bool upSideDown) {
    auto flipped = std::make_unique<Texture>(original.Size(), original.Options());
    const std::span<const std::uint8_t> from = original.Pixels();
    // Without source pixels the new texture is returned unfilled, before a zero size could cause a
    // division by zero.
    if (from.empty()) return flipped;

    const std::span<std::uint8_t> to = flipped->EditPixels();
    const std::size_t width = original.Size().x;
    const std::size_t height = original.Size().y;
    // Bytes per pixel follow from the data: 32 bytes in a 4 by 2 texture give 4.
    const std::size_t pixelSize = from.size() / (width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // In a 4 by 2 texture, pixel 1 of the top-most stored row goes to index 5 when turned
            // upside down, and to index 2 when mirrored.
            const std::size_t target = upSideDown ? (height - 1 - y) * width + x : y * width + (width - 1 - x);
            std::copy_n(&from[(y * width + x) * pixelSize], pixelSize, &to[target * pixelSize]);
        }
    }
    return flipped;
}

bool Extensions::IsVisibleFrom(const Bounds& bounds, const Camera& camera) { return camera.Sees(bounds); }

}  // namespace orvex
