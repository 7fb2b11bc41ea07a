#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// A picture in memory: 8-bit RGBA, sRGB, straight alpha. Row 0 is the bottom one.
struct Picture {
    glm::ivec2 size{0};
    std::vector<uint8_t> bytes;

    glm::u8vec4 At(int x, int y) const;
};

/// Decodes a PNG or a JPEG. Throws `std::runtime_error` with the reason when the bytes are neither.
Picture DecodePicture(std::span<const uint8_t> file);

/// False when the file could not be written.
bool WritePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace engine
