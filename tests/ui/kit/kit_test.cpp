/*
 * Checks the small interface components one by one, each on a scene written as JSON in its test.
 * The usual course is to spawn, change something, let frames pass and read the result; where no
 * frame passes before a check, the effect has to be immediate. Several tests start from inactive
 * objects, because these components must also reach what has not woken yet. Just the camera test
 * needs a rig, and so has its own fixture alias.
 */
#include "engine/render/assets/sprite.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"
#include "support/game/rig_test.h"
#include "ui/kit/custom_rect_mask_2d.h"
#include "ui/kit/fps_counter.h"
#include "ui/kit/simple_canvas_initializer.h"
#include "ui/kit/text_label_custom.h"
#include "ui/kit/text_mesh_group.h"
#include "ui/kit/text_value_replacer.h"
#include "ui/kit/tint_children.h"
#include "ui/kit/ui_layout_enabler.h"

namespace orvex {
namespace {

using KitTest = SceneTest;
using UICanvasTest = RigTest;

TEST_F(UICanvasTest, WaitsForTheRigsCamera) {
    // Removes the rig that the fixture brings, so that the canvas starts with no camera to find.
    DestroyImmediate(Rig().Owner());
    auto& canvas = Spawn<Canvas>(R"({ "Canvas": {}, "UICanvas": {} })");
    Step(3);
    EXPECT_FALSE(canvas.WorldCamera());
    SpawnRig();
    Step(2);
    // Checked first because two missing cameras would also compare as equal.
    ASSERT_TRUE(canvas.WorldCamera());
    EXPECT_EQ(canvas.WorldCamera(), Rig().Camera());
}

TEST_F(KitTest, MaskCanBeSwitchedOff) {
    auto& mask = Spawn<CustomRectMask2D>(R"({ "RectTransform": { "m_size": 2 }, "Canvas": {}, "CustomRectMask2D": {},
                                              "children": [{ "Image": {} }] })");
    for (const bool clips : {true, false}) {
        mask.SetPerformClippingEnabled(clips);
        Step();
        // The point at x = 5 lies outside a mask of size 2, so it is hidden exactly while clipping
        // is on.
        EXPECT_EQ(Find<Graphic>().IsMaskedAt({5, 0, 0}), clips);
    }
}

TEST_F(KitTest, ToggleEventsInvertListenAndPoll) {
    // Inverse receives the negated value, as its call has no argument of its own. Heard hangs on a
    // listener to the toggle's event, and Seen on a component that compares the toggle's state
    // from frame to frame.
    auto& toggle = Spawn<Toggle>(R"({ "Toggle": {},
        "InvertedToggleEvent": { "m_onValueChangedInverse": [{ "target": "Inverse", "call": "SetActive" }] }, "children": [
        { "name": "Inverse", "active": false }, { "name": "Heard", "active": false }, { "name": "Seen", "active": false },
        { "name": "Listener", "UIToggleManualEvents": { "m_toggle": "..",
            "m_onToggleOff": [{ "target": "Heard", "call": "SetActive", "with": [true] }] } },
        { "name": "Poller", "UIToggleManualEvents": { "m_toggle": "..", "m_useUpdateToTrackEvents": true,
            "m_onToggleOn": [{ "target": "Seen", "call": "SetActive", "with": [true] }] } }] })");
    Step();
    // On and off again within one frame: the listeners hear both changes, but the poller finds the
    // toggle as it left it and sees nothing.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    Step();
    EXPECT_TRUE(Find("Inverse").IsActive() && Find("Heard").IsActive());
    EXPECT_FALSE(Find("Seen").IsActive());
    // This time no event is sent, so the poller alone can notice the change.
    toggle.SetIsOnWithoutNotify(true);
    Step();
    EXPECT_TRUE(Find("Seen").IsActive());

    // Without a toggle beside it, the component reports this error, which the test announces
    // beforehand.
    const ExpectedErrors errors{"Did not find a toggle"};
    Spawn(R"({ "InvertedToggleEvent": {} })");
    Step();
}

TEST_F(KitTest, SpritesTakeTurnsInRealTimeWithALongerFirstShowing) {
    // Game time stands still, so a swapper that counted it would never change the sprite.
    Time::SetScale(0);
    auto& renderer = Spawn<SpriteRenderer>(R"({ "SpriteRenderer": {},
        "SpriteSwapper": { "m_spriteSettings": [["@icons/star", 0.5], ["@icons/lock", 1]] } })");
    // The star is set to 0.5 seconds but first stays for 1.5; after that the lock keeps its 1 and
    // the star its 0.5.
    for (const float expected : {1.5F, 1.0F, 0.5F}) {
        const Ref<Sprite> shown = renderer.GetSprite();
        int frames = 0;
        // The limit of 999 frames ends the loop if the sprite never changes, and the check below
        // then fails.
        for (; renderer.GetSprite() == shown && frames < 999; ++frames) Step();
        EXPECT_NEAR(frames * kFrameTime, expected, 2.5F * kFrameTime);
    }
}

TEST_F(KitTest, FrozenTextIsRebuiltOnlyByForce) {
    auto& label = Spawn<TextLabelCustom>(
        R"({ "active": false, "TextLabelCustom": { "m_text": "a", "m_rebuildOnlyOnce": true } })");
    // Wakes the label's text, renderer included, while its object stays inactive.
    TextLabelCustomExtensions::CallAwakeOnAllTextCustomChildren(label);
    EXPECT_TRUE(label.GetComponent<Renderer>());
    EXPECT_FALSE(label.Owner().IsActive());

    label.Owner().SetActive(true);
    Step();
    label.SetText("abc");
    // Waking it again is not enough to rebuild frozen text: it keeps the one face of "a" until
    // ForceAllDirty builds the three of "abc".
    label.CallAwake();
    EXPECT_EQ(label.Geometry().Faces().size(), 1U);
    label.ForceAllDirty();
    EXPECT_EQ(label.Geometry().Faces().size(), 3U);
}

TEST_F(KitTest, FrozenPanelTextKeepsWhatItWasAwakenedWith) {
    for (const bool frozen : {true, false}) {
        // Doubled braces are literal ones for fmt; the single pair receives true or false, which
        // is valid JSON as it stands.
        Object& board = Spawn(fmt::format(R"({{ "active": false, "Canvas": {{}}, "children": [
            {{ "TextPanelLabelCustom": {{ "m_text": "a", "m_rebuildOnlyOnce": {} }} }}] }})",
                                          frozen));
        TextLabelCustomExtensions::CallAwakeOnAllTextCustomChildren(*board.GetComponent<Canvas>());
        EXPECT_FALSE(board.IsActive());
        const Ref<TextPanelLabelCustom> label = board.GetComponentInChildren<TextPanelLabelCustom>(Inactive::Include);
        const float oneLetter = label->PreferredWidth();
        // Changed after the early awakening but before the board is shown. The frozen label keeps
        // the width of one letter, the other grows.
        label->SetText("abc");
        board.SetActive(true);
        Step();
        EXPECT_EQ(label->PreferredWidth() > oneLetter, !frozen) << frozen;
    }
}

TEST_F(KitTest, GroupHidesItsTextsAndLeavesThemEnabled) {
    auto& group = Spawn<TextMeshGroup>(R"({ "TextMeshGroup": { "m_disableAfterFirstInitialize": true },
                                            "children": [{ "active": false, "TextLabel": {} }] })");
    // Must also collect the text on the inactive child. The group then switches off the renderer
    // and not the label itself.
    group.GetAllChildText();
    Step();
    EXPECT_FALSE(Find<TextLabel>().GetRenderer().IsEnabled());
    EXPECT_TRUE(Find<TextLabel>().IsEnabled());
}

TEST_F(KitTest, ReplacerKnowsOnlyItsExactKey) {
    auto& own = Spawn<TextLabel>(R"({ "TextLabel": { "m_text": "Get {x} of {x} {X}" },
        "TextValueReplacer": { "m_text": ".", "m_replaceKey": "{x}", "m_replaceValue": "5", "m_replaceOnAwake": true } })");
    // No frame passes first, as the replacement happens on awake. Both {x} are replaced, while {X}
    // differs in case and stays.
    EXPECT_EQ(own.Text(), "Get 5 of 5 {X}");
    EXPECT_EQ(Find<TextValueReplacer>().GetParameterValue("{x}"), "5");
    EXPECT_FALSE(Find<TextValueReplacer>().GetParameterValue("{X}"));
}

TEST_F(KitTest, TintSpreadsToOldAndNewChildrenButNotToThoseThatBypassIt) {
    constexpr Color kRed{1, 0, 0, 1};
    auto& tint = Spawn<TintChildren>(R"({ "TintChildren": {}, "children": [
        { "name": "Hidden", "active": false, "Image": {} }, { "name": "Own", "tag": "BypassTint", "Image": {} }] })");
    tint.SetRendererColor(kRed);
    Step();
    // Added after the tint was set, and checked without another frame, so the colour has to be
    // passed on as the child arrives.
    Spawn(R"({ "name": "Late", "Image": {} })", &tint.Owner());
    EXPECT_EQ(Find<Graphic>("Hidden").RendererColor(), kRed);
    EXPECT_EQ(Find<Graphic>("Late").RendererColor(), kRed);
    EXPECT_EQ(Find<Graphic>("Own").RendererColor(), kWhite);
}

TEST_F(KitTest, SecondDelayedLayoutSwitchRestartsTheWait) {
    auto& enabler = Spawn<UILayoutEnabler>(R"({ "VerticalLayoutGroup": {}, "UILayoutEnabler": {} })");
    EXPECT_FALSE(Find<LayoutGroup>().IsEnabled());
    // The first call would end at 0.2 seconds. The second, at 0.15, restarts the wait, so the
    // layout is still on at 0.3 and goes off at 0.35, before the last check at 0.4.
    for (int call = 0; call < 2; ++call) {
        enabler.EnableThenDisableLayoutAfterDelay(0.2F);
        StepSeconds(0.15F);
        EXPECT_TRUE(Find<LayoutGroup>().IsEnabled());
    }
    StepSeconds(0.1F);
    EXPECT_FALSE(Find<LayoutGroup>().IsEnabled());
}

TEST_F(KitTest, InitialiserShowsItsCanvasBrieflyAndLeaves) {
    auto& canvas =
        Spawn<Canvas>(R"({ "Canvas": { "enabled": false }, "SimpleCanvasInitializer": { "m_canvas": "." } })");
    StepSeconds(0.1F);
    EXPECT_TRUE(canvas.IsEnabled());
    StepSeconds(0.1F);
    EXPECT_FALSE(canvas.IsEnabled());
    // The initialiser removes itself once it is done, and the canvas stays behind, disabled.
    EXPECT_FALSE(canvas.GetComponent<SimpleCanvasInitializer>());
}

TEST_F(KitTest, CounterMeasuresOnlyAtFullSpeed) {
    const auto& counter = Spawn<FPSCounter>(R"({ "FPSCounter": {} })");
    StepSeconds(0.2F);
    EXPECT_EQ(counter.Label(), "FPS: 72");
    // Half speed is already enough for the pause label; time need not stand still.
    Time::SetScale(0.5F);
    StepSeconds(2);
    EXPECT_EQ(counter.Label(), "Pause");
}

}  // namespace
}  // namespace orvex
