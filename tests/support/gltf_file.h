#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

namespace engine {

using Bytes = std::vector<uint8_t>;

/// Appends the bytes of some numbers, as a glTF buffer holds them.
template <class T>
void Put(Bytes& bytes, std::initializer_list<T> values) {
    const auto* first = reinterpret_cast<const uint8_t*>(values.begin());
    bytes.insert(bytes.end(), first, first + values.size() * sizeof(T));
}

/// A binary glTF file of a description and the bytes of its one buffer, which the description must give as
/// `"buffers": [{ "byteLength": N }]`.
Bytes MakeGlb(std::string json, Bytes buffer);

/// Bytes of a PNG file of those pixels, from the bottom row up, as a `Picture` holds them.
Bytes EncodePng(glm::ivec2 size, std::initializer_list<glm::u8vec4> pixels);

}  // namespace engine
