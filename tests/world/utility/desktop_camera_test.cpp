/*
 * Steps a scene in which a spectator's camera, hidden from the headset, has to pick up the culling
 * mask locked on the rig and the fade level set on another object.
 */
#include "world/utility/desktop_camera.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "player/rig/screen_fade.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using DesktopCameraTest = RigTest;

TEST_F(DesktopCameraTest, ASpectatorsCameraSharesThePlayersLayersAndFade) {
    LoadObjects(R"([
        { "name": "Fade", "ScreenFade": { "m_fadeMaterial": "@materials/screen_fade" } },
        { "name": "Spectator", "Camera": { "m_showsInHeadset": false },
          "DesktopCamera": { "m_screenFade": "Fade", "m_fadeMaterial": "@materials/screen_fade" } }])");
    Rig().CameraCullingMask.Lock(&listener, LayerMask::Of(5));
    // Going back to 0 shows that the overlay is switched off when a fade is over, not left on with
    // an alpha of 0.
    for (const float level : {0.0f, 0.4f, 0.0f}) {
        Find<ScreenFade>("Fade").SetFadeLevel(level);
        Step();
        EXPECT_EQ(Find<MeshRenderer>("Spectator").IsEnabled(), level > 0);
        EXPECT_EQ(Find<MeshRenderer>("Spectator").OwnMaterial().MainColor().a, level);
    }
    EXPECT_EQ(Find<Camera>("Spectator").CullingMask(), LayerMask::Of(5));
}

}  // namespace
}  // namespace orvex
