#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class Json;

inline constexpr int kLayerCount = 32;

/// The number of a layer that `content/project.json` names; -1 for any other name.
int LayerFromName(std::string_view name);
/// Empty for a layer without a name.
std::string_view LayerName(int layer);

/// A set of layers. Content writes a list of names, "Everything", or `{ "except": [names] }`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0U}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < kLayerCount ? 1U << layer : 0}; }
    /// Unknown names add nothing.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

}  // namespace engine
