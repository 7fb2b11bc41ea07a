/*
 * Opens a small off-screen display with a camera, spawns coloured squares from JSON and reads
 * colours back from a capture. PixelAt and ColorAt look at the stored picture, so Draw has to run
 * again after a change to the scene.
 */
#include "support/picture_test.h"

namespace engine {

void PictureTest::SetUp() {
    display = Display::Open({.size = {kSide, kSide}, .offScreen = true});
    ASSERT_TRUE(display);
    camera = Spawn<Camera>(R"({ "name": "Eye", "Camera": { "m_fieldOfView": 90 } })");
}

Object& PictureTest::Square(Vec3 position, float side, std::string_view color, std::string_view material,
                            std::string_view fields) {
    // Both inserts are pasted in front of other members, so text that is not empty must end with a
    // comma.
    return Spawn(fmt::format(R"({{ {} "position": [{}, {}, {}], "scale": {}, "MeshRenderer": {{
        "m_mesh": "@meshes/basic#quad",
        "m_material": {{ {} "type": "Material", "m_shader": "@shaders/unlit", "m_properties": {{ "_Color": "{}" }} }}
    }} }})",
                             fields, position.x, position.y, position.z, side, material, color));
}

glm::u8vec4 PictureTest::PixelAt(float x, float y) const {
    // With a side of 64, -1 gives pixel 0 and 0 gives 32; 1 would give 64, one past the last.
    const glm::ivec2 pixel = (Vec2(x, y) * 0.5F + 0.5F) * Vec2(picture.size);
    return picture.At(pixel.x, pixel.y);
}

std::string PictureTest::ColorAt(float x, float y) const {
    constexpr std::array kNames{"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};
    const glm::u8vec4 pixel = PixelAt(x, y);
    int name = 0;
    for (int channel = 0; channel < 3; ++channel) {
        if (pixel[channel] > 30 && pixel[channel] < 225) return "mixed";
        // Red is bit 0, green bit 1 and blue bit 2, so (255, 255, 0) gives 3, "yellow".
        if (pixel[channel] >= 225) name |= 1 << channel;
    }
    return kNames[name];
}

}  // namespace engine
