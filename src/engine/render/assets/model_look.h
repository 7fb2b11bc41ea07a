#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/assets/picture.h"
#include "engine/render/assets/render_state.h"
#include "engine/render/assets/texture_format.h"

namespace engine {

/// A picture of a model, and how its file says to read it.
struct ModelTexture {
    Picture picture;
    TextureOptions options;
};

/// How a model's file says that a surface looks. It is worn over the vertex colours.
struct ModelMaterial {
    std::string name;
    Color baseColor;                      ///< sRGB, as content writes colours.
    int texture = -1;                     ///< One of the look's textures, or -1 for none.
    BlendMode blend = BlendMode::Opaque;  ///< `Opaque` or `Alpha`.
    std::optional<float> alphaCutoff;     ///< A mask: pixels less opaque than this are left out, the rest are opaque.
    bool doubleSided = false;

    bool operator==(const ModelMaterial&) const = default;
};

/// What a model's file says of how its sub-meshes look.
struct ModelLook {
    std::vector<ModelTexture> textures;
    std::vector<ModelMaterial> materials;
    /// One for each sub-mesh: one of `materials`, or -1 where the file gives none.
    std::vector<int> subMeshMaterials;
};

}  // namespace engine
