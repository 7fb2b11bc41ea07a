#pragma once

#include "engine/render/assets/mesh_data.h"

namespace engine {

/// A square of side 1 about the origin that faces -Z, so that a viewer looking along +Z reads its texture.
MeshData MakeQuad();

/// A sphere of radius 1 about the origin, with `rings` bands from pole to pole.
MeshData MakeSphere(int segments, int rings);

}  // namespace engine
