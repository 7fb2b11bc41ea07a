#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace artgen {

/// Writes one generated file. `name` is relative to the art folder, with its extension: "clips/chime.wav".
/// Throws if the file cannot be written, or if this program has written it before.
void WriteOutput(std::string_view name, std::span<const std::uint8_t> bytes);

/// Adds a function to those that `RunRecipes` calls. Use it through `RECIPE`.
bool RegisterRecipe(void (*recipe)());

/// Runs every recipe into `directory`, lists the files made in `manifest`, and deletes those that the previous
/// manifest listed but no recipe made again.
void RunRecipes(std::string_view directory, std::string_view manifest);

}  // namespace artgen

/// Defines a function that the build runs to make some files: `RECIPE(Apple) { ... }`.
#define RECIPE(Name)                                                                            \
    static void Name##Recipe();                                                                 \
    [[maybe_unused]] static const bool k##Name##Known = ::artgen::RegisterRecipe(Name##Recipe); \
    static void Name##Recipe()
