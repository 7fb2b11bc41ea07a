#include "world/utility/desktop_camera.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "player/rig/screen_fade.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

using DesktopCameraTest = SceneTest;

TEST_F(DesktopCameraTest, ASpectatorsCameraSharesThePlayersLayersAndFade) {
    LoadObjects(R"([
        { "name": "Head", "Camera": { "m_cullingMask": ["UI"] }, "ScreenFade": { "m_fadeMaterial": "@materials/screen_fade" } },
        { "name": "Spectator", "Camera": { "m_showsInHeadset": false },
          "DesktopCamera": { "m_screenFade": "Head", "m_fadeMaterial": "@materials/screen_fade" } }])");
    for (const float level : {0.0f, 0.4f, 0.0f}) {
        Find<ScreenFade>().SetFadeLevel(level);
        Step();
        EXPECT_EQ(Find<MeshRenderer>("Spectator").IsEnabled(), level > 0);
        EXPECT_EQ(Find<MeshRenderer>("Spectator").OwnMaterial().MainColor().a, level);
    }
    EXPECT_EQ(Find<Camera>("Spectator").CullingMask(), Find<Camera>("Head").CullingMask());
}

}  // namespace
}  // namespace orvex
