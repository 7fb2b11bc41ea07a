/*
 * Loads the garden and draws it from head height in four directions, checking that something is
 * drawn near the top and bottom edges and that draw calls stay below 150.
 */
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "support/picture_test.h"

namespace engine {
namespace {

using GardenTest = PictureTest;

TEST_F(GardenTest, EveryViewHasSkyAndGroundWithinAHeadsetsDrawCalls) {
    Headset::Get().Use<ScriptedHeadset>();
    // Removed so that Camera::Main() is the garden's own.
    DestroyImmediate(camera->Owner());
    ASSERT_TRUE(LoadScene("garden"));
    Step(2);
    for (const float heading : {0.0F, 90.0F, 180.0F, 270.0F}) {
        Camera::Main()->Owner().SetPose({0, 1.6F, 0}, FromEuler(0, heading, 0));
        Draw();
        EXPECT_NE(ColorAt(0, 0.95F), "black") << heading;
        EXPECT_NE(ColorAt(0, -0.95F), "black") << heading;
        EXPECT_LT(Stats().drawCalls, 150) << heading;
    }
}

}  // namespace
}  // namespace engine
