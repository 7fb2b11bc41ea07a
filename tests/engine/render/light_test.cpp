/*
 * Draws one sphere under six default lights placed far from it, then adds a strong red light and
 * disables it again, comparing the sphere's centre pixel at each stage.
 */
#include "engine/render/components/light.h"

#include "support/picture_test.h"

namespace engine {
namespace {

using LightTest = PictureTest;

TEST_F(LightTest, BrightensWhatIsInRangeEvenAmongManyFainterLights) {
    Spawn(R"({ "position": [0, 0, 2], "MeshRenderer": { "m_mesh": "@meshes/basic#sphere" } })");
    for (int count = 0; count < 6; ++count) Spawn(R"({ "position": [0, 0, -9], "Light": {} })");
    Draw();
    const auto unlit = PixelAt(0, 0);

    auto& light = Spawn<Light>(R"({ "Light": { "m_color": "#ff0000", "m_intensity": 4 } })");
    Draw();
    // The added light is pure red, so red must rise while blue stays exactly as it was.
    EXPECT_GT(PixelAt(0, 0).r, unlit.r + 20);
    EXPECT_EQ(PixelAt(0, 0).b, unlit.b);

    light.SetEnabled(false);
    Draw();
    EXPECT_EQ(PixelAt(0, 0), unlit);
}

}  // namespace
}  // namespace engine
