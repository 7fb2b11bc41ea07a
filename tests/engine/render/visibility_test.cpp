/*
 * Checks what reaches the picture and what hides what: culling, draw order, blending, occlusion,
 * camera targets and edge smoothing. The tests put coloured squares at chosen distances, draw, and
 * read single points, where world x and y divided by the distance give the picture coordinates.
 * Several draw twice, with one setting changed between, so that the first picture proves that the
 * second differs because of that setting.
 */
#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/occlusion_portal.h"
#include "support/picture_test.h"

namespace engine {
namespace {

using VisibilityTest = PictureTest;

// Spliced among the JSON members of a square's material, which is why it ends in a comma.
constexpr std::string_view kBlended = R"("m_blend": "Alpha",)";

TEST_F(VisibilityTest, RightIsRightUpIsUpAndTheNearerHidesTheFarther) {
    Square({0.5F, 0.5F, 1}, 0.4F, "#ff0000");
    // It spans 0.2 to 3.8 at distance 4, or 0.05 to 0.95 in the picture, and so surrounds the red
    // one at 0.3 to 0.7. It is made later yet must stay behind.
    Square({2, 2, 4}, 3.6F, "#00ff00");
    Draw();
    EXPECT_EQ(ColorAt(0.5F, 0.5F), "red");
    EXPECT_EQ(ColorAt(0.85F, 0.85F), "green");
    EXPECT_EQ(ColorAt(-0.5F, 0.5F), "black");
    EXPECT_EQ(ColorAt(0.5F, -0.5F), "black");
}

TEST_F(VisibilityTest, BackFacesAreCulledAndMirroringKeepsTheFront) {
    Square({-0.5F, 0, 1}, 0.5F, "#ff0000").SetEuler({0, 180, 0});
    // A negative scale reverses the winding of the triangles, so culling must be reversed with it
    // or the front would vanish.
    Square({0.5F, 0, 1}, 0.5F, "#00ff00").SetLocalScale({-0.5F, 0.5F, 0.5F});
    Draw();
    EXPECT_EQ(ColorAt(-0.5F, 0), "black");
    EXPECT_EQ(ColorAt(0.5F, 0), "green");
}

TEST_F(VisibilityTest, WhatIsMaskedDisabledDistantOrOutOfViewCostsNothing) {
    Square({0, 0, 1}, 1, "#ff0000").SetLayer(5);
    // Each square here is left out for a reason of its own: its layer, a disabled renderer, a
    // place behind the camera, a place beside the view, and a draw distance of 6 at 10 away.
    camera->SetCullingMask(~LayerMask::Of(5));
    Square({0, 0, 1}, 1, "#ff0000").GetComponent<Renderer>()->SetEnabled(false);
    Square({0, 0, -1}, 1, "#ff0000");
    Square({3, 0, 1}, 1, "#ff0000");
    Spawn(R"({ "position": [0, 0, 10], "scale": 5,
               "MeshRenderer": { "m_mesh": "@meshes/basic#quad", "m_material": "@materials/unlit", "m_drawDistance": 6 } })");
    Draw();
    EXPECT_EQ(Stats().drawCalls, 0);

    // The bias stretches the draw distance to 6 * 2 = 12, beyond the quad's 10, so its two
    // triangles are drawn and nothing else.
    RenderSettings::Get().lodBias = 2;
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "white");
    EXPECT_EQ(Stats().triangles, 2);
}

TEST_F(VisibilityTest, TransparencyGoesByQueueThenOrderThenDistance) {
    Square({0, 0, 1}, 9, "#ff0000", kBlended);
    Renderer& farther = *Square({0, 0, 2}, 9, "#00ff00", kBlended).GetComponent<Renderer>();
    Renderer& farthest = *Square({0, 0, 3}, 9, "#0000ff", kBlended).GetComponent<Renderer>();
    // The colours are opaque though blended, so the one drawn last is the one seen. With equal
    // queue and order that is the nearest.
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "red");
    farther.SetSortOrder(1);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "green");
    // The later queue wins even over the green square's higher sort order.
    farthest.SharedMaterial().SetQueue(kTransparentQueue + 1);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "blue");
}

TEST_F(VisibilityTest, BlendModes) {
    Square({0, 0, 2}, 9, "#ff0000");
    Square({-0.6F, 0, 1}, 0.4F, "#00ff00", R"("m_blend": "Additive",)");
    Square({0, 0, 1}, 0.4F, "#0000ff80", kBlended);
    Square({0.6F, 0, 1}, 0.4F, "#00ffff", R"("m_blend": "Multiply",)");
    Draw();
    EXPECT_EQ(ColorAt(-0.6F, 0), "yellow");
    // An alpha of 0x80 is 128 / 255, or 0.502, which leaves 255 * 0.498 = 127 of the red and adds
    // 128 of blue. The picture's own alpha must stay full.
    EXPECT_NEAR(PixelAt(0, 0).r, 127, 2);
    EXPECT_NEAR(PixelAt(0, 0).b, 128, 2);
    EXPECT_EQ(PixelAt(0, 0).a, 255);
    // Cyan times red has no channel in common, hence black.
    EXPECT_EQ(ColorAt(0.6F, 0), "black");
}

TEST_F(VisibilityTest, AnOverlayFollowsTheHeadAndShowsThroughWalls) {
    Object& overlay = Spawn(R"({ "HeadLockedOverlay": { "m_offset": [0, 0, 2] } })");
    Square(kZero, 1, "#00ff00").SetParent(&overlay, Keep::LocalPose);
    // This wall stands at x = 1, between the turned head and the overlay 2 ahead, and would hide
    // the overlay if depth decided.
    Square({1, 0, 0}, 9, "#ff0000").SetEuler({0, 90, 0});
    camera->Owner().SetEuler({0, 90, 0});
    // The overlay takes up the head's new pose during a frame, so a step must come before the
    // drawing.
    Step();
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "green");
    EXPECT_EQ(ColorAt(0.8F, 0), "red");
}

TEST_F(VisibilityTest, AClosedPortalHidesOnlyWhatLiesWhollyBehindIt) {
    auto& portal = Spawn<OcclusionPortal>(R"({ "position": [0, 0, 2], "OcclusionPortal": { "m_size": [2, 2] } })");
    Square({0, 0, 4}, 1, "#ff0000");
    // Seen from the camera, the portal reaches to x = 2 at distance 4. This square spans 1.5 to
    // 2.5, sticks out past that edge, and is therefore drawn whole.
    Square({2, 0, 4}, 1, "#00ff00");
    Square({0, 0.4F, 1}, 0.1F, "#0000ff");
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "red");
    portal.SetOpen(false);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "black");
    EXPECT_EQ(ColorAt(0.5F, 0), "green");
    EXPECT_EQ(ColorAt(0, 0.4F), "blue");
}

TEST_F(VisibilityTest, EachEyeHasItsOwnPoseAndFieldOfView) {
    Square({0, 0, 1}, 0.2F, "#ff0000");
    RenderView eye = camera->View();
    eye.position.x = -0.5F;
    // Captured directly instead of through Draw, because the view is not the camera's own.
    picture = display->GetGraphics().Capture(eye, {kSide, kSide});
    EXPECT_EQ(ColorAt(0.5F, 0), "red");

    eye.position.x = 0;
    // The sides are slopes from the view axis. Straight ahead lies (0 + 0.5) / 2 = 0.25 of the way
    // from the left, which is -0.5, and (0 + 1.5) / 2 = 0.75 of the way up, which is 0.5.
    eye.fieldOfView = {.left = -0.5F, .right = 1.5F, .down = -1.5F, .up = 0.5F};
    picture = display->GetGraphics().Capture(eye, {48, 80});
    EXPECT_EQ(ColorAt(-0.5F, 0.5F), "red");
    EXPECT_EQ(ColorAt(0, 0), "black");
}

TEST_F(VisibilityTest, ACameraDrawsIntoItsTargetWhichKeepsThePicture) {
    RenderTarget target({16, 16});
    auto& spy =
        Spawn<Camera>(R"({ "position": [100, 0, 0], "Camera": { "m_fieldOfView": 90, "m_background": "#0000ff" } })");
    spy.SetTarget(target);
    // It fills the upper half of the spy's view and leaves the background below. At x = 100 it is
    // out of the main camera's sight.
    Object& subject = Square({100, 1, 1}, 2, "#ff0000");
    Square({0, 0, 1}, 2, "#ffffff").GetComponent<Renderer>()->SharedMaterial().SetTexture("_MainTex", target);
    Draw();
    EXPECT_EQ(ColorAt(0, 0.5F), "red");
    EXPECT_EQ(ColorAt(0, -0.5F), "blue");

    // The disabled camera no longer draws by itself, so the target still shows the subject after
    // it has gone.
    spy.SetEnabled(false);
    subject.SetActive(false);
    Draw();
    EXPECT_EQ(ColorAt(0, 0.5F), "red");
    // An explicit Render works on a disabled camera too.
    spy.Render();
    Draw();
    EXPECT_EQ(ColorAt(0, 0.5F), "blue");
}

TEST_F(VisibilityTest, MultisamplingAndRenderScaleSoftenEdges) {
    Square({0, 0, 1}, 1, "#ffffff").SetEuler({0, 0, 20});
    const auto softPixels = [&] {
        Draw();
        // Counts bytes, not pixels: on white and black, one grey edge pixel adds three.
        return std::ranges::count_if(picture.bytes, [](uint8_t value) { return value > 0 && value < 255; });
    };
    RenderSettings& settings = RenderSettings::Get();
    // Without multisampling at the starting quality, the count below would prove nothing.
    ASSERT_GT(settings.Quality().samples, 1);
    EXPECT_GT(softPixels(), 50);
    settings.SetQualityIndex(0);
    EXPECT_EQ(softPixels(), 0);
    settings.renderScale = 0.5F;
    EXPECT_GT(softPixels(), 50);
    EXPECT_EQ(ColorAt(0, 0), "white");
}

TEST_F(VisibilityTest, WithoutACameraThePictureIsBlack) {
    Square({0, 0, 1}, 9, "#ffffff");
    // Destroyed at once, as a plain Destroy would leave the camera in place until a frame ended.
    DestroyImmediate(camera->Owner());
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "black");
}

}  // namespace
}  // namespace engine
