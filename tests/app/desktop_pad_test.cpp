/*
 * Works the pad through mouse and keyboard events alone, from opening it with P to clicking,
 * dragging and scrolling what is on it. The helpers find a control, project its middle through the
 * main camera to a pixel and post the mouse events there. They count time in seconds and turn it
 * into frames at the rate given as the parameter, so the same gestures are tried at each rate. The
 * last test runs on the real clock instead and stalls the thread around a key's press and release.
 */
#include <chrono>
#include <string>
#include <thread>

#include "app/desktop/desktop_headset.h"
#include "engine/input/headset.h"
#include "engine/localisation/localisation.h"
#include "engine/render/components/camera.h"
#include "engine/ui/controls/scroll_rect.h"
#include "support/game/pad_test.h"
#include "ui/pad/missions/mission_display_manager.h"
#include "ui/pad/missions/mission_list_entries.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

/// The pad, worked with the mouse and the keyboard alone. The parameter is the frame rate.
class DesktopPadTest : public PadTest, public testing::WithParamInterface<int> {
protected:
    void Wait(float seconds) {
        // The frames are rounded to whole ones: 0.7 seconds are 14 frames at 20 a second, 42 at 60
        // and 101 at 144.
        Step(RoundToInt(seconds * static_cast<float>(GetParam())), 1.0F / static_cast<float>(GetParam()));
    }

    void TapKey(Key key) {
        input.PostKey(key, true);
        input.PostKey(key, false);
        Wait(0.7F);
    }

    // Takes no step of its own: the move is seen at the caller's next Wait, together with whatever
    // else was posted by then.
    void MoveMouse(Vec2 position) {
        input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
    }

    void PressOn(const Object& control) {
        const Vec3 middle = control.TransformPoint({control.GetComponent<RectTransform>()->LocalRect().Center(), 0});
        const Vec2 position(Camera::Main()->WorldToScreenPoint(middle));
        // Clamping leaves a position alone only if it is on the screen, so this fails, naming the
        // control, when its middle is out of the mouse's reach.
        EXPECT_EQ(position, glm::clamp(position, Vec2(0), input.ScreenSize())) << control.Path();
        MoveMouse(position);
        input.PostButton(MouseButton::Left, true);
    }

    void PointAt(const Object& control) {
        const Vec3 middle = control.TransformPoint({control.GetComponent<RectTransform>()->LocalRect().Center(), 0});
        MoveMouse(Vec2(Camera::Main()->WorldToScreenPoint(middle)));
    }

    void ClickOn(std::string_view path) {
        PressOn(Control(path));
        // No frame passes between press and release, so the click has to count even when both
        // arrive at once.
        input.PostButton(MouseButton::Left, false);
        Wait(1.2F);
    }

    void DragFrom(const Object& control, Vec2 pixels) {
        PressOn(control);
        // Lets the press land on the control before the pointer leaves its middle; otherwise both
        // would arrive in one frame, with the pointer already elsewhere.
        Wait(0.1F);
        MoveMouse(input.MousePosition() + pixels);
        Wait(0.7F);
        input.PostButton(MouseButton::Left, false);
        Wait(0.5F);
    }

    DesktopInput& input = DesktopInput::Get();
};

TEST_P(DesktopPadTest, ClicksPokeAndDragsSlide) {
    Headset::Get().Use<DesktopHeadset>();
    AreaManager::Instance->EnterArea(AreaType::Dojo);
    Wait(0.5F);
    TapKey(Key::P);
    ASSERT_TRUE(IsPadHeld());

    ClickOn("MissionsButton");
    const MissionDisplayManager& list = *Screen().m_missionDisplayManager;
    const MissionButton& row = *list.MissionGroups().front()->MissionButtons().at(3);
    ClickOn(row.Owner().Name());
    EXPECT_EQ(list.CurrentDisplayedMission(), row.Mission());
    // The drag goes upwards, which brings later rows into view and lowers the normalised position.
    DragFrom(row.Owner(), {0, 100});
    EXPECT_LT(Find<ScrollRect>("MissionList").VerticalNormalizedPosition(), 0.5F);

    ClickOn("SettingsButton");
    DragFrom(Control("Music/Control"), {-60, 0});
    EXPECT_NEAR(Settings().MusicVolume(), -10, 2);
    ClickOn("Spanish");
    EXPECT_EQ(Localisation::CurrentLanguage(), "Spanish");

    TapKey(Key::Tab);
    ClickOn("AvatarButton");
    EXPECT_EQ(*PadUIController::CurrentPanel, PanelType::Customization);
    TapKey(Key::P);
    EXPECT_FALSE(IsPadHeld());
}

TEST_P(DesktopPadTest, TheArrowsScrollTheListUnderTheCursorInsteadOfMovingThePlayer) {
    Headset::Get().Use<DesktopHeadset>();
    AreaManager::Instance->EnterArea(AreaType::Dojo);
    Wait(0.5F);
    TapKey(Key::P);
    ASSERT_TRUE(IsPadHeld());
    ClickOn("ArmoryButton");
    const ScrollRect& shelf = Find<ScrollRect>("BladesList");
    PointAt(shelf.Owner());
    Wait(0.2F);
    const float start = shelf.HorizontalNormalizedPosition();
    const Vec3 standing = Rig().Owner().Position();
    const auto hold = [&](Key key) {
        input.PostKey(key, true);
        Wait(0.4F);
        input.PostKey(key, false);
        Wait(0.4F);
    };
    // The shelf lies on its side, yet the vertical arrows work it: Down moves it along and Up
    // moves it back.
    hold(Key::DownArrow);
    const float along = shelf.HorizontalNormalizedPosition();
    EXPECT_GT(along, start);
    hold(Key::UpArrow);
    EXPECT_LT(shelf.HorizontalNormalizedPosition(), along);
    // An exact comparison, since even a small step of the player would mean that the arrows
    // reached the locomotion too.
    EXPECT_EQ(Rig().Owner().Position(), standing);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DesktopPadTest, testing::Values(20, 60, 144));

using DesktopPadOnTheRealClockTest = PadTest;

TEST_F(DesktopPadOnTheRealClockTest, ATapOfPOrEscTogglesThePadThoughTheGameStallsBetweenItsPressAndItsRelease) {
    Headset::Get().Use<DesktopHeadset>(DesktopClock::Real);
    AreaManager::Instance->EnterArea(AreaType::Dojo);
    StepSeconds(0.5F);
    std::string heard;
    Rig().LeftHandInput()->ButtonSettings.OnLongPress.Subscribe(&listener, [&heard] { heard += "long "; });
    DesktopInput& input = DesktopInput::Get();
    // The frame after the press takes over a second of real time, as when the window is hidden or a load holds it.
    const auto tap = [&](Key key, bool releasedInTheStall) {
        input.PostKey(key, true);
        // Either both events are waiting for the same frame, or the release is posted only after
        // the 1.1 seconds of sleep. Neither may be taken for a long press, which would show up in
        // heard.
        if (!releasedInTheStall) input.PostKey(key, false);
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        if (releasedInTheStall) input.PostKey(key, false);
        StepSeconds(0.7F);
    };

    tap(Key::P, false);
    EXPECT_TRUE(IsPadHeld());
    tap(Key::Escape, true);
    EXPECT_FALSE(IsPadHeld());
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace orvex
