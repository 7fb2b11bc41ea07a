/*
 * Drives toggles, a slider, a scroll view and button navigation through their own calls and checks
 * the state they end in. Where notification matters, a test collects what its subscribers hear and
 * compares the whole list in order, so a surplus call fails just as a lost one does. The
 * WithoutNotify setters must change the state and leave that list alone.
 */
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/event_system.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using ControlsTest = SceneTest;

TEST_F(ControlsTest, GroupKeepsAtMostOneToggleOnAndNotifiesOnlyOfChanges) {
    auto& group = Spawn<ToggleGroup>(R"({ "ToggleGroup": {}, "children": [
        { "name": "a", "Toggle": { "m_group": "..", "m_isOn": true } }, { "name": "b", "Toggle": { "m_group": ".." } }] })");
    Toggle& a = Find<Toggle>("a");
    Toggle& b = Find<Toggle>("b");
    std::vector<std::string> heard;
    a.OnValueChanged().Subscribe(&listener, [&](bool on) { heard.emplace_back(on ? "a on" : "a off"); });
    b.OnValueChanged().Subscribe(&listener, [&](bool on) { heard.emplace_back(on ? "b on" : "b off"); });

    // It is on already, so nothing is heard. Turning b on next switches a off first, hence "a off"
    // before "b on".
    a.SetIsOn(true);
    b.SetIsOn(true);
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    // The group's rule holds for silent changes too: turning a on puts b out, and neither is
    // heard.
    b.SetIsOnWithoutNotify(true);
    a.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b.IsOn());
    group.SetAllowSwitchOff(false);
    // The last toggle that is on now refuses to go off, again without a notification.
    a.SetIsOn(false);
    EXPECT_EQ(group.ActiveToggle(), &a);
    EXPECT_THAT(heard, ElementsAre("a off", "b on", "b off"));
}

TEST_F(ControlsTest, SliderClampsRoundsAndMovesItsHandle) {
    auto& slider =
        Spawn<Slider>(R"({ "from": "@templates/ui/slider", "Slider": { "m_maxValue": 4, "m_wholeNumbers": true } })");
    std::vector<float> heard;
    slider.OnValueChanged().Subscribe(&listener, [&](float value) { heard.push_back(value); });
    // 0.4 rounds to 0, where the slider already stands, 2.7 becomes 3, the 3 after it changes
    // nothing, 9 is clamped to 4 and NAN has no effect.
    for (const float value : {0.4F, 2.7F, 3.0F, 9.0F, NAN}) slider.SetValue(value);
    slider.SetValueWithoutNotify(1);
    EXPECT_THAT(heard, ElementsAre(3, 4));
    // Value 1 of 4 lies a quarter along the track, which is 1/4 - 1/2 = -1/4 of its width from the
    // middle.
    EXPECT_FLOAT_EQ(Find("Handle").LocalPosition().x, -Find<RectTransform>("Track").Size().x / 4);
}

TEST_F(ControlsTest, ScrollViewStartsAtTheTopAndKeepsItsContentInView) {
    auto& view = Spawn<ScrollRect>(R"({ "RectTransform": { "m_size": 100 }, "ScrollRect": { "m_content": "Content" },
        "children": [{ "name": "Content", "RectTransform": { "m_anchor": "TopEdge", "m_size": [0, 300] } }] })");
    Step();
    EXPECT_EQ(view.VerticalNormalizedPosition(), 1);
    std::vector<float> heard;
    view.OnValueChanged().Subscribe(&listener, [&](Vec2 position) { heard.push_back(position.y); });

    // Content of 300 in a view of 100 leaves 200 to scroll. -3 is clamped to 0, the bottom, where
    // the content has moved up by all 200.
    for (const float position : {1.0F, 0.5F, 0.5F, -3.0F}) view.SetVerticalNormalizedPosition(position);
    EXPECT_EQ(view.Content().AnchoredPosition().y, 200);
    view.SetNormalizedPositionWithoutNotify({0, 0.25F});
    Step(2);
    EXPECT_THAT(heard, ElementsAre(0.5F, 0));

    // Content shorter than the view cannot scroll, so the next step puts it back at the top and
    // reports 1.
    view.Content().SetLength(kVertical, 40);
    Step();
    EXPECT_EQ(view.Content().AnchoredPosition().y, 0);
    EXPECT_THAT(heard, ElementsAre(0.5F, 0, 1));
}

TEST_F(ControlsTest, DirectionKeysPassOverControlsThatAreNotInteractable) {
    auto& system = Spawn<EventSystem>(R"({ "EventSystem": {}, "Canvas": {}, "children": [
        { "name": "Top", "position": [0, 2, 0], "Button": {} },
        { "name": "Middle", "position": [0, 1, 0], "Button": { "m_interactable": false } },
        { "name": "Bottom", "Button": {} }] })");
    system.SetSelected(Find("Top"));
    MoveEventData down({0.2F, -1}, 0.6F);
    // The first press skips Middle. The second finds nothing below Bottom and must leave the
    // selection there.
    for (int press = 0; press < 2; ++press) {
        Send(system.Selected(), &IMoveHandler::OnMove, down);
        EXPECT_EQ(system.Selected(), &Find("Bottom"));
    }
}

}  // namespace
}  // namespace engine
