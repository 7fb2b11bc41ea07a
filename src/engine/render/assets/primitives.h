#pragma once

#include "engine/render/assets/mesh_data.h"

namespace engine {

/// A square of side 1 about the origin that faces -Z, so that a viewer looking along +Z reads its texture.
MeshData MakeQuad();

/// A cube of side 1 about the origin.
MeshData MakeCube();

/// A sphere about the origin, with `rings` bands from pole to pole.
MeshData MakeSphere(float radius, int segments, int rings);

}  // namespace engine
