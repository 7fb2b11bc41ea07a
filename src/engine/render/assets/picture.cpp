/*
 * Turns encoded image bytes into RGBA pixels in memory, and writes such pixels out as a PNG. Both
 * directions go through the same row flip, because the image library works with the top row first.
 * Decoding reports a failure by throwing, while writing returns false.
 */
#include "engine/render/assets/picture.h"

#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

constexpr int kChannels = 4;
constexpr int kLargestSide = 8192;

/// Files store the top row first.
std::vector<uint8_t> FlipRows(const uint8_t* bytes, glm::ivec2 size) {
    const size_t stride = static_cast<size_t>(size.x) * kChannels;
    std::vector<uint8_t> flipped;
    flipped.reserve(stride * size.y);
    // Whole rows are copied from the last to the first. A picture 2 wide and 3 high has a stride
    // of 8, so its rows are taken from offsets 16, 8 and 0.
    for (int y = size.y - 1; y >= 0; --y) flipped.insert(flipped.end(), bytes + y * stride, bytes + (y + 1) * stride);
    return flipped;
}

[[noreturn]] void FailDecoding() {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error(fmt::format("not a readable image ({})", reason ? reason : "corrupt"));
}

}  // namespace

glm::u8vec4 Picture::At(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. `at` throws when
    // the start lies beyond the bytes, as it does for an empty picture.
    const uint8_t* pixel = &bytes.at((static_cast<size_t>(y) * size.x + x) * kChannels);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Picture DecodePicture(std::span<const uint8_t> file) {
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (file.size() > std::numeric_limits<int>::max()) throw std::runtime_error("the image file is too large");
    const int length = static_cast<int>(file.size());
    glm::ivec2 size;
    int channels = 0;
    // Only the header is read here, so a picture with too long a side is refused before memory is
    // spent on its pixels.
    if (!stbi_info_from_memory(file.data(), length, &size.x, &size.y, &channels)) FailDecoding();
    if (size.x > kLargestSide || size.y > kLargestSide) {
        throw std::runtime_error(fmt::format("{} by {} pixels is more than {} a side", size.x, size.y, kLargestSide));
    }
    // The last argument asks for four channels whatever the file holds, which `FlipRows` relies
    // on. The buffer belongs to the library and must go back through its own free function.
    const std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), length, &size.x, &size.y, &channels, kChannels), stbi_image_free);
    if (!pixels) FailDecoding();
    return {size, FlipRows(pixels.get(), size)};
}

bool WritePng(const Picture& picture, const std::filesystem::path& file) {
    if (picture.bytes.empty()) return false;
    std::ofstream stream(file, std::ios::binary);
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::ofstream*>(to)->write(static_cast<const char*>(data), size);
    };
    const auto rows = FlipRows(picture.bytes.data(), picture.size);
    const bool encoded =
        stbi_write_png_to_func(append, &stream, picture.size.x, picture.size.y, kChannels, rows.data(), 0);
    // Closing flushes what is still buffered, so a write that fails only at the end shows in the
    // state tested next.
    stream.close();
    return encoded && stream.good();
}

}  // namespace engine
