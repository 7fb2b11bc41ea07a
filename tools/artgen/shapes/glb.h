#pragma once

#include <string_view>

#include "artgen/shapes/mesh.h"

namespace artgen {

/// A binary glTF 2.0 file of one indexed mesh with normals and linear vertex colours. The format is right-handed,
/// so X is negated and the winding reversed; the game's importer undoes both.
/// Texture coordinates stretch a picture over the mesh's bounds as seen from -Z.
std::vector<std::uint8_t> EncodeGlb(std::string_view name, const Mesh& mesh);

/// Writes "meshes/NAME.glb".
void SaveMesh(std::string_view name, const Mesh& mesh);

}  // namespace artgen
