/*
 * Checks a camera's projection, its culling and the choice between several cameras, without
 * drawing to a real screen.
 */
#include "engine/render/components/camera.h"

#include "support/scene_test.h"

namespace engine {
namespace {

using CameraTest = SceneTest;

TEST_F(CameraTest, PointsGoToTheScreenAndBackWithoutAGraphicsCard) {
    auto& camera =
        Spawn<Camera>(R"({ "position": [1, 2, 3], "rotation": [0, 90, 0], "Camera": { "m_fieldOfView": 90 } })");
    // The camera looks along +X, so the point is 4 ahead, 1 to the right and 2 up. At 90 degrees,
    // 4 m fill the 360 pixels of half the height: 1 m is 90 pixels.
    const Vec3 point(5, 4, 2);
    const Vec3 screen = camera.WorldToScreenPoint(point);
    EXPECT_LT(Distance(screen, Vec3(640 + 90, 540, 4)), 0.01F);
    EXPECT_LT(Distance(camera.ScreenPointToRay(screen).PointAt(std::sqrt(21.0F)), point), 0.001F);
    EXPECT_LT(camera.WorldToViewportPoint({-1, 2, 3}).z, 0);
    camera.Render();
}

TEST_F(CameraTest, SeesBoxesThatMeetItsFrustum) {
    auto& camera = Spawn<Camera>(R"({ "Camera": { "m_fieldOfView": 90, "m_farPlane": 50 } })");
    // Boxes reach 1 m each way. At the far side, z = 6, the view is 6 high: 6.9 - 1 meets it, 7.1
    // - 1 does not.
    const std::pair<Vec3, bool> cases[] = {{{0, 0, 5}, true},   {{0, 6.9F, 5}, true},  {{0, 7.1F, 5}, false},
                                           {{0, 0, -2}, false}, {{0, 0, 50.5F}, true}, {{0, 0, 52}, false},
                                           {{-13, 0, 5}, false}};
    for (const auto& [centre, seen] : cases) EXPECT_EQ(camera.Sees({centre, kOne}), seen) << fmt::format("{}", centre);
}

TEST_F(CameraTest, TheDeepestHasTheScreenButASpectatorIsNotTheMainOne) {
    EXPECT_FALSE(Camera::Main());
    auto& spectator = Spawn<Camera>(R"({ "Camera": { "m_depth": 5, "m_showsInHeadset": false } })");
    auto& head = Spawn<Camera>(R"({ "Camera": {} })");
    Spawn(R"({ "Camera": { "m_depth": 9, "m_target": { "type": "RenderTarget" } } })");
    // A camera that draws to a target counts for neither choice, whatever its depth.
    EXPECT_EQ(Camera::Main().Get(), &head);
    EXPECT_EQ(Camera::OnScreen().Get(), &spectator);
    DestroyImmediate(spectator.Owner());
    EXPECT_EQ(Camera::OnScreen().Get(), &head);
}

}  // namespace
}  // namespace engine
