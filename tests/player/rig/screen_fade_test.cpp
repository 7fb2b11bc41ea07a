/*
 * Checks how the screen fade moves between clear and dark, when it draws its quad, and how a blink
 * reports its middle and end. The fixture's fade uses linear easing, so expected alphas follow
 * directly from elapsed time. Callbacks write into a shared string that shows which of them ran
 * and in what order.
 */
#include "player/rig/screen_fade.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

class ScreenFadeTest : public SceneTest {
protected:
    bool IsDrawn() const { return fade.GetComponentInChildren<MeshRenderer>()->IsEnabled(); }
    // The lambda keeps just the pointer, so the word has to outlive the callback; the literals
    // used here do.
    Callback<> Note(const char* word) {
        return {&listener, [this, word] { story += word; }};
    }

    ScreenFade& fade = Spawn<ScreenFade>(R"({ "ScreenFade": {
        "m_fadeMaterial": "@materials/screen_fade", "m_fadeInEase": "Linear", "m_fadeOutEase": "Linear" } })");
    std::string story;
};

TEST_F(ScreenFadeTest, ItStartsFromTheCurrentLevelUnlessForcedAndRunsWhilePaused) {
    EXPECT_FALSE(IsDrawn());
    // With time stopped the fade must still advance. It starts at 0.4, so about half a second of a
    // one second fade gives 0.4 + 0.6 * 0.5 = 0.7, where a start from 0 would give about 0.5.
    Time::SetScale(0);
    Step();
    fade.SetFadeLevel(0.4F);
    fade.Fade(1, true);
    Step(35);
    EXPECT_NEAR(fade.CurrentAlpha(), 0.7F, 0.02F);
    EXPECT_TRUE(IsDrawn());

    // Forcing makes the fade begin at full darkness instead of the 0.7 reached above, which shows
    // before any step is taken.
    fade.Fade(1, false, {}, true);
    EXPECT_GT(fade.CurrentAlpha(), 0.95F);
    Step(75);
    EXPECT_FALSE(IsDrawn());
}

TEST_F(ScreenFadeTest, ABlinkCallsItsHandlerInTheDarkAndStaysThereAWhile) {
    Step();
    fade.Blink(0.5F, Note("mid "), Note("end"), false, 0.1F);
    ASSERT_TRUE(StepUntil([&] { return !story.empty(); }, 0.3F));
    // Still inside the 0.1 second hold, so the alpha has to be exactly 1.
    StepSeconds(0.08F);
    EXPECT_EQ(fade.CurrentAlpha(), 1);
    StepSeconds(0.35F);
    EXPECT_EQ(story, "mid end");
    EXPECT_EQ(fade.CurrentAlpha(), 0);
}

TEST_F(ScreenFadeTest, ABlinkThatIsCutShortEndsWithoutItsCallbacks) {
    // Disabling comes last because nothing enables the component again for a further round.
    const std::function<void()> interruptions[] = {
        [&] { fade.Fade(0.1F, false); },
        [&] { fade.KillFade(true); },
        [&] { fade.SetEnabled(false); },
    };
    for (const auto& interrupt : interruptions) {
        const RoutineHandle blink = fade.Blink(0.5F, Note("mid "), Note("end"));
        StepSeconds(0.1F);
        interrupt();
        Step();
        EXPECT_FALSE(blink);
        // Waits well past the blink's half second, so a callback that was merely delayed would be
        // noticed.
        StepSeconds(1);
        EXPECT_EQ(story, "");
    }
}

TEST_F(ScreenFadeTest, TheOtherRuntimesFadeIsAuthoredAndBlinksTheSame) {
    ScreenFade& other = Spawn<ScreenFadeOpenVR>(R"({ "ScreenFadeOpenVR": {
        "m_fadeMaterial": "@materials/screen_fade", "m_fadeColor": [0.2, 0, 0, 1], "m_initialAlpha": 1 } })");
    const Ref<MeshRenderer> quad = other.GetComponentInChildren<MeshRenderer>();
    // An initial alpha of 1 means the quad is drawn from the beginning, before any fade has run.
    EXPECT_TRUE(quad->IsEnabled());
    EXPECT_EQ(quad->SharedMaterial().MainColor(), Color(0.2F, 0, 0, 1));

    other.KillFade(true);
    other.Blink(0.2F, Note("mid "), Note("end"));
    StepSeconds(0.3F);
    EXPECT_EQ(story, "mid end");
    EXPECT_FALSE(quad->IsEnabled());
}

}  // namespace
}  // namespace orvex
