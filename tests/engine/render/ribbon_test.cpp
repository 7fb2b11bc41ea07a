/*
 * Checks the components that draw or predict paths: lines and weapon trails by their pixels, plain
 * trails by bounds and point count, and trajectories by their computed positions. Trails grow from
 * their owner's movement, so those tests move the owner and then step, frame by frame.
 */
#include "engine/render/components/line_renderer.h"
#include "engine/render/components/trail_renderer.h"
#include "engine/render/components/trajectory_preview.h"
#include "engine/render/components/weapon_trail.h"
#include "support/picture_test.h"

namespace engine {
namespace {

using RibbonTest = PictureTest;

TEST_F(RibbonTest, ALineFacesTheViewerWithItsWidthAndColours) {
    auto& line =
        Spawn<LineRenderer>(R"({ "LineRenderer": { "m_width": 0.4, "m_positions": [[-1, 0, 1], [1, 0, 1]] } })");
    line.SetEndColors({1, 0, 0}, {0, 0, 1});
    Draw();
    EXPECT_EQ(ColorAt(-0.9F, 0), "red");
    EXPECT_EQ(ColorAt(0.9F, 0), "blue");
    // Half the width is 0.2, so 0.25 is just outside the line.
    EXPECT_EQ(ColorAt(0, 0.25F), "black");

    // From straight above, a ribbon still facing the first camera would be edge-on and unseen.
    camera->Owner().SetPose({0, 1, 1}, FromEuler(90, 0, 0));
    Draw();
    EXPECT_EQ(ColorAt(-0.9F, 0), "red");
}

TEST_F(RibbonTest, ATrailCoversItsTimeAndDiesAwayWhenItStopsEmitting) {
    auto& trail = Spawn<TrailRenderer>(R"({ "TrailRenderer": { "m_time": 0.5, "m_width": 0 } })");
    // At one unit a second, 144 frames end at x = 2, and the last half second began at 1.5. Those
    // 36 frames must leave fewer than 15 points, so not every frame may keep one.
    for (int frame = 0; frame < 144; ++frame) {
        trail.Owner().Translate(kRight * kFrameTime);
        Step();
    }
    EXPECT_NEAR(trail.WorldBounds().Min().x, 1.5F, 0.01F);
    EXPECT_NEAR(trail.WorldBounds().Max().x, 2, 0.01F);
    EXPECT_LT(trail.PointCount(), 15U);

    trail.SetEmitting(false);
    // A jump after emitting stops must not stretch the trail, which only shortens from its old
    // end.
    trail.Owner().SetPosition({9, 0, 0});
    StepSeconds(0.25F);
    EXPECT_NEAR(trail.WorldBounds().Size().x, 0.25F, 0.03F);
    StepSeconds(0.3F);
    EXPECT_EQ(trail.PointCount(), 0U);
}

TEST_F(RibbonTest, AWeaponTrailShowsTheSweepAndEndsWithItsFade) {
    auto& trail = Spawn<WeaponTrail>(R"({ "active": false, "position": [-0.8, 0, 1], "WeaponTrail": { "m_tip": "Tip" },
                                          "children": [{ "name": "Tip", "position": [0, 0.8, 0] }] })");
    trail.Activate();
    for (int frame = 0; frame < 8; ++frame) {
        trail.Owner().Translate({0.2F, 0, 0});
        Step();
    }
    Draw();
    // The sweep passed 0.6 later than -0.3, so it has faded less there.
    EXPECT_GT(PixelAt(0.6F, 0.7F).r, PixelAt(-0.3F, 0.7F).r + 40);
    EXPECT_GT(PixelAt(-0.3F, 0.7F).r, 0);
    EXPECT_EQ(ColorAt(0.6F, -0.2F), "black");

    // A blade asks again in every frame until its next swipe.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_TRUE(trail.Owner().IsActive());
        // Repeated calls must not restart the fade: 30 frames are about 0.42 seconds, and six more
        // pass 0.48.
        trail.StopSmoothly(0.48F);
        Step();
    }
    Step(6);
    EXPECT_FALSE(trail.Owner().IsActive());
}

TEST_F(SceneTest, ATrajectoryIsAParabolaThatLiftFlattens) {
    auto& preview = Spawn<TrajectoryPreview>(R"({ "TrajectoryPreview": { "m_duration": 1 }, "LineRenderer": {} })");
    TrajectoryPreview::Flight flight{.start = {0, 9, 0}, .velocity = {0, 0, 30}, .gravity = {0, -10, 0}};
    preview.Predict(flight);
    // After one second gravity has taken 10 / 2 = 5 off the height of 9, leaving 4.
    EXPECT_LT(Distance(preview.Line()->Positions().back(), Vec3(0, 4, 30)), 0.001F);
    flight.lift = {0, 5, 0};
    preview.Predict(flight);
    // The lift makes up for the whole drop of 5, so the flight ends at its starting height.
    EXPECT_NEAR(preview.Line()->Positions().back().y, 9, 0.001F);
}

}  // namespace
}  // namespace engine
