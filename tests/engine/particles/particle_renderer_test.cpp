/*
 * Draws one particle and reads colours back to check that age sets its size and tint and that
 * speed stretches it along its motion.
 */
#include "engine/particles/particle_system.h"
#include "support/picture_test.h"

namespace engine {
namespace {

using ParticleRendererTest = PictureTest;

TEST_F(ParticleRendererTest, DrawsAParticleInTheSizeAndColourOfItsAgeAndStretchedByItsSpeed) {
    auto& system = Spawn<ParticleSystem>(R"({ "position": [0, 0, 2], "scale": 0.5, "ParticleSystem": {
        "space": "Local", "speed": 0, "size": 1, "lifetime": 8, "color": "#ffff00",
        "sizeOverLife": [[0, 1], [0.5, 3]], "colorOverLife": [[0, "#ff00ff"], [0.5, "#00ffff"]] },
        "ParticleRenderer": { "m_material": "@materials/sprite", "m_stretch": 0.1 } })");
    system.Emit(1);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "red");
    EXPECT_EQ(ColorAt(0.25f, 0), "black");

    // Sixteen steps of 0.25 s reach half the lifetime of 8, where yellow times cyan is green; at
    // birth yellow times magenta gave red.
    Step(16, 0.25f);
    Draw();
    EXPECT_EQ(ColorAt(0.25f, 0), "green");
    EXPECT_EQ(ColorAt(0.7f, 0), "black");

    system.Particles()[0].velocity = {40, 0, 0};
    Draw();
    EXPECT_EQ(ColorAt(0.7f, 0), "green");
    EXPECT_EQ(ColorAt(0, 0.7f), "black");
}

}  // namespace
}  // namespace engine
