#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/assets/shader_name.h"

namespace engine {

/// A shader's file with its includes expanded. It holds both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`, in
/// the GLSL that OpenGL 3.3 and OpenGL ES 3.0 share, without a version line. Three directives are the engine's own:
///
///     #include "lib/frame.glsl"       a file, from the including one's folder
///     #pragma keywords _A _B          each is defined in the variants where it is switched on
///     #pragma default _Color 1 1 1 1  a property's value where nothing sets it; otherwise that is zero
///
/// The engine switches on `SKINNED` for a mesh with bones, `TEXTURED` where there is a `_MainTex`, and `SUN_SHADOWS`.
struct ShaderSource {
    std::string text;
    std::vector<ShaderName> keywords;
    std::vector<std::pair<ShaderName, Vec4>> defaults;

    Vec4 DefaultOf(ShaderName property) const;

    /// Throws `std::runtime_error` when a file is missing or a directive is malformed.
    static ShaderSource Read(const std::filesystem::path& file);
};

}  // namespace engine
