/*
 * Builds glTF and PNG files in memory for tests, so that none need to be kept on disk.
 */
#include "support/gltf_file.h"

#include "engine/render/assets/picture.h"
#include "engine/system/files.h"
#include "support/temporary_folder.h"

namespace engine {

Bytes MakeGlb(std::string json, Bytes buffer) {
    // Chunks must end on four-byte boundaries: 5 bytes of JSON become 8, padded with spaces so
    // that it still parses.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    buffer.resize((buffer.size() + 3) / 4 * 4, 0);
    Bytes file;
    const auto length = static_cast<uint32_t>(json.size());
    const auto data = static_cast<uint32_t>(buffer.size());
    // The 28 bytes are the five numbers here and the two before the buffer, at four bytes each.
    Put<uint32_t>(file, {0x46546c67, 2, 28 + length + data, length, 0x4e4f534a});
    file.insert(file.end(), json.begin(), json.end());
    Put<uint32_t>(file, {data, 0x004e4942});
    file.insert(file.end(), buffer.begin(), buffer.end());
    return file;
}

Bytes EncodePng(glm::ivec2 size, std::initializer_list<glm::u8vec4> pixels) {
    Picture picture{size, {}};
    for (const glm::u8vec4& pixel : pixels)
        picture.bytes.insert(picture.bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    const TemporaryFolder folder;
    if (!WritePng(picture, folder / "picture.png")) throw std::runtime_error("The picture cannot be written");
    const std::string file = ReadFile(folder / "picture.png").value();
    return {file.begin(), file.end()};
}

}  // namespace engine
