#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/assets/mesh_data.h"
#include "engine/render/assets/model_look.h"

namespace engine {

/// A model as its file gives it: the triangles, and how the file says they look.
struct GltfModel {
    MeshData mesh;
    ModelLook look;
};

/// Reads a glTF 2.0 file, binary or text, into one mesh in the game's axes: each primitive of the default scene
/// becomes a sub-mesh, placed by its node, with its material. Buffers and images in other files are looked for in
/// `folder`, and read only from within `roots` (by default, `folder` itself), however their URIs climb.
/// Throws `std::runtime_error` with the reason when the file is corrupt, needs an extension that is not read, or names
/// a file that is missing.
GltfModel ReadGltfModel(std::span<const uint8_t> file, const std::filesystem::path& folder = {},
                        std::span<const std::filesystem::path> roots = {});

/// The geometry alone.
MeshData ReadGltf(std::span<const uint8_t> file, const std::filesystem::path& folder = {},
                  std::span<const std::filesystem::path> roots = {});

}  // namespace engine
