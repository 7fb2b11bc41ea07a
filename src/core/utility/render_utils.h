#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/math/shapes.h"

namespace engine {
class Camera;
class Mesh;
class Renderer;
class Texture;
}  // namespace engine

namespace orvex::Utils {

/// Whether it is switched on, and in the view and the layers of an enabled camera.
bool IsVisibleToAnyCamera(const Renderer& renderer);

/// A rectangle about the origin in the XY plane, seen from -Z.
std::unique_ptr<Mesh> BuildQuad(float width, float height);

/// A copy that is upside down, or else mirrored left to right.
std::unique_ptr<Texture> FlippedTexture(const Texture& original, bool upSideDown);

}  // namespace orvex::Utils

namespace orvex::Extensions {

bool IsVisibleFrom(const Bounds& bounds, const Camera& camera);

}  // namespace orvex::Extensions
