/*
 * Runs the first-run warm-up routine frame by frame and checks what it shows. One test follows the
 * looks it puts on the shields, the other counts shader programs to show that the preload list
 * already covers what the routine draws. Both start the routine themselves and hold its handle,
 * which turns false once the routine ends.
 */
#include "core/config/shader_preload.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/window/display.h"
#include "support/scene_test.h"
#include "world/startup/shader_preloading_first_time_set_up.h"

namespace orvex {
namespace {

TEST_F(SceneTest, TheWarmUpShowsEveryLookOfTheShieldsOnACopyOfTheirMaterial) {
    auto& warmUp = Spawn<ShaderPreloadingFirstTimeSetUp>(R"({ "from": "@templates/startup/warm_up" })");
    const RoutineHandle running = warmUp.StartRoutine(warmUp.PerformFirstTimeSetUp());
    const Material& shield = Find<Renderer>("LeftShield").SharedMaterial();
    EXPECT_NE(&shield, Content::Load<Material>("materials/shield").Get());
    // The first look is in place as soon as the routine starts, so the checks come before the
    // step. One reference to the shield serves all four looks, so the routine has to change the
    // copy in place, not swap it.
    for (const auto& [mirror, isFlipped] : {std::pair{-1, true}, {-1, false}, {1, true}, {1, false}}) {
        EXPECT_TRUE(RenderSettings::Get().globalKeywords.Contains("_DITHER_ON"));
        EXPECT_EQ(Find("Shields").LocalScale().x, mirror);
        EXPECT_EQ(shield.HasKeyword("_EMBLEMFLIPPED"), isFlipped);
        Step();
    }
    EXPECT_FALSE(RenderSettings::Get().globalKeywords.Contains("_DITHER_ON"));
    EXPECT_TRUE(Find<Renderer>("Blade").SharedMaterial().HasKeyword("_BLITZ_ON"));
    EXPECT_TRUE(running);
    StepSeconds(0.55F);
    EXPECT_FALSE(running);
}

TEST_F(SceneTest, TheWarmUpListHoldsEveryVariantThatTheFirstRunsSetUpDraws) {
    const auto display = Display::Open({.size = {64, 64}, .offScreen = true});
    ASSERT_TRUE(display);
    // Scenery out of sight puts the sun's shadows on, as in the garden.
    Spawn(R"({ "position": [0, 0, -20], "MeshRenderer": { "m_mesh": "@meshes/basic#cube", "m_static": true } })");
    Spawn(R"({ "position": [0, 1.5, -4], "Camera": {} })");
    Content::Load<ShaderPreload>("config/shader_preload")->WarmUp();
    const int warmed = display->GetGraphics().ProgramCount();

    auto& warmUp = Spawn<ShaderPreloadingFirstTimeSetUp>(R"({ "from": "@templates/startup/warm_up" })");
    const RoutineHandle running = warmUp.StartRoutine(warmUp.PerformFirstTimeSetUp());
    // Capturing before stepping also draws the look set at the start. The cap of 100 frames ends
    // the test even if the routine does not.
    for (int frames = 0; running && frames < 100; ++frames) {
        display->Capture();
        Step();
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(display->GetGraphics().ProgramCount(), warmed);
}

}  // namespace
}  // namespace orvex
