#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/assets/mesh_data.h"

namespace engine {

/// Reads the geometry of a glTF 2.0 file, binary or text, into one mesh in the game's axes: each primitive of the
/// default scene becomes a sub-mesh, placed by its node. Buffers and images in other files are looked for in `folder`,
/// and read only from within `roots` (by default, `folder` itself), however their URIs climb.
/// Throws `std::runtime_error` with the reason when the file is corrupt.
MeshData ReadGltf(std::span<const uint8_t> file, const std::filesystem::path& folder = {},
                  std::span<const std::filesystem::path> roots = {});

}  // namespace engine
