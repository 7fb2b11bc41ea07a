/*
 * Drives the desktop headset with posted window events and checks what the game then sees of it:
 * the head, the two controllers, the clock and the key help. Events go into the DesktopInput
 * singleton and are taken in by the next Step, after which the tests read poses and buttons
 * through Headset. The fixture puts a DesktopHeadset to use before each test body runs. The later
 * tests spawn a camera, show the KeyHelp board and check when it is visible, how wide it is and
 * where it lies on the screen.
 */
#include "app/desktop/desktop_headset.h"

#include <thread>

#include "app/desktop/key_help.h"
#include "engine/input/headset.h"
#include "engine/localisation/localisation.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/picture_test.h"

namespace orvex {
namespace {

using namespace engine;

class DesktopHeadsetTest : public SceneTest {
protected:
    // Both events are posted before the one Step, so the key goes down and up within a single
    // frame.
    void Tap(Key key) {
        input.PostKey(key, true);
        input.PostKey(key, false);
        Step();
    }

    // The delta is worked out from the position before this move, so it has to be read before the
    // Step.
    void MoveMouse(Vec2 position) {
        input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
        Step();
    }

    DesktopInput& input = DesktopInput::Get();
    Headset& headset = Headset::Get();
    // Members are initialised in the order of their declaration, so headset has to stay above this
    // line.
    DesktopHeadset& desktop = headset.Use<DesktopHeadset>();
    const TrackedController& left = headset.Controller(ControllerSide::Left);
    const TrackedController& right = headset.Controller(ControllerSide::Right);
};

TEST_F(DesktopHeadsetTest, TheHandPointsAtTheCursorFromBesideItAtTheWheelsReach) {
    Spawn(R"({ "Camera": { "m_fieldOfView": 90 } })");
    input.Post({.kind = WindowEvent::Kind::Wheel, .delta = {0, 4}});
    // At a field of view of 90 degrees, half the screen's height to the side of the middle lies 45
    // degrees off the axis, hence the direction (1, 0, 1) below.
    MoveMouse(input.ScreenSize() / 2.f + Vec2(input.ScreenSize().y / 2, 0));
    const Vec3 direction = Normalized(Vec3(1, 0, 1));
    const auto& [hand, aim] = right.Pose();
    EXPECT_NEAR(Distance(hand, headset.Head().position + direction * 0.7f), 0.13f, 0.01f);
    // The hand is beside the line of sight, so it aims at a point 3 metres along that line rather
    // than parallel to it.
    EXPECT_LT(Angle(aim * kForward, headset.Head().position + direction * 3.f - hand), 0.1f);
    EXPECT_TRUE(headset.IsMounted() && headset.HasInputFocus());
}

TEST_F(DesktopHeadsetTest, TheHandStaysWhereThePointerLeftTheWindow) {
    // The pointer goes over to another window: the window hears of a last move to its edge, then of the leave.
    const Vec2 inside = input.ScreenSize() / 2.f + Vec2(-60, 40);
    const Vec2 edge(input.ScreenSize().x - 1, 0);
    MoveMouse(inside);
    for (int i = 0; i < 30; ++i) Step();  // The hands settle.
    const Vec3 before = right.Pose().position;
    // The move and the leave arrive in the same frame, and the position from before the move is
    // the one that stays.
    input.Post({WindowEvent::Kind::MouseMoved, 0, edge, edge - inside});
    input.Post({.kind = WindowEvent::Kind::PointerLeft});
    Step();
    EXPECT_EQ(input.MousePosition(), inside);
    EXPECT_LT(Distance(right.Pose().position, before), 1e-4f);
    // A drag holds on to the pointer at the edge.
    input.PostButton(MouseButton::Right, true);
    input.Post({WindowEvent::Kind::MouseMoved, 0, edge, edge - inside});
    input.Post({.kind = WindowEvent::Kind::PointerLeft});
    Step();
    EXPECT_EQ(input.MousePosition(), edge);
    input.PostButton(MouseButton::Right, false);
    Step();
}

TEST_F(DesktopHeadsetTest, ADragLooksAroundWithoutPullingTheTrigger) {
    input.PostKey(Key::LeftAlt, true);
    input.PostButton(MouseButton::Left, true);
    Step();
    MoveMouse(input.MousePosition() + Vec2(100, 50));
    const Vec3 gaze = headset.Head().rotation * kForward;
    EXPECT_GT(gaze.x, 0.3f);
    EXPECT_GT(gaze.y, 0.1f);
    EXPECT_FALSE(right.AnyHeld());
    Tap(Key::R);
    EXPECT_EQ(headset.RecentreCount(), 1);
}

TEST_F(DesktopHeadsetTest, TheHandLeftBehindKeepsItsGrip) {
    input.PostButton(MouseButton::Right, true);
    Step();
    // Tab hands the mouse over to the left hand while the button is still down, so the release
    // that follows does not open the right hand's grip.
    Tap(Key::Tab);
    input.PostButton(MouseButton::Right, false);
    Step();
    EXPECT_TRUE(right.Held(ControllerButton::Grip));
    EXPECT_FALSE(left.Held(ControllerButton::Grip));
    Tap(Key::X);
    EXPECT_TRUE(left.Down(ControllerButton::UpperFace)) << "a press within one frame counts";

    Tap(Key::Tab);
    // With the mouse back on the right hand, a new press and release lets go of the grip that was
    // kept.
    input.PostButton(MouseButton::Right, true);
    input.PostButton(MouseButton::Right, false);
    Step(2);
    EXPECT_TRUE(right.Up(ControllerButton::Grip));
}

TEST_F(DesktopHeadsetTest, AGestureHasTheLastWord) {
    struct Lift : DesktopGesture {
        // The exact 9 read after the Step shows that nothing alters the height once the gesture
        // has written it.
        void Apply(const DesktopFrame& frame) override { frame.state.controllers[frame.hand].pose.position.y = 9; }
        std::vector<KeyHelpLine> Help() const override { return {{"L", "Lift"}}; }
    };
    desktop.AddGesture(std::make_unique<Lift>());
    Step();
    EXPECT_EQ(right.Pose().position.y, 9);
    EXPECT_EQ(desktop.Help().back().effect, "Lift");
}

TEST_F(DesktopHeadsetTest, TheGamesClockRunsWithRealTimeThoughAStalledFrameCountsLess) {
    Step(3, 0.1f);
    EXPECT_NEAR(headset.Time(), 0.3, 1e-6);

    headset.Use<DesktopHeadset>(DesktopClock::Real);
    // The sleep lasts at least 300 ms, so a lower bound holds on a busy machine where an upper one
    // might not.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step(1, 0.1f);
    EXPECT_GE(headset.Time(), 0.3);
}

TEST_F(DesktopHeadsetTest, TheKeyHelpShowsUntilDismissedAndComesBack) {
    Spawn(R"({ "Camera": {} })");
    KeyHelp::Show(desktop.Help());
    Step();
    EXPECT_TRUE(Find("KeyHelpBoard").IsActive());
    Tap(Key::F1);
    Step();
    EXPECT_FALSE(Find("KeyHelpBoard").IsActive());
    Tap(Key::F1);
    EXPECT_TRUE(Find("KeyHelpBoard").IsActive());
}

TEST_F(DesktopHeadsetTest, TheKeyHelpBoardHoldsItsLongestLine) {
    Spawn(R"({ "Camera": {} })");
    std::vector<KeyHelpLine> lines = desktop.Help();
    lines.push_back({"L", "A line of help that is far longer than any that the list has had until now"});
    KeyHelp::Show(lines);
    Step();
    const Object& effects = Find("Effects");
    // The start of the effects column plus the width that its text wants, which grows with the
    // long line added above.
    const float lineEnd = effects.LocalPosition().x + effects.GetComponent<TextGraphic>()->PreferredWidth();
    EXPECT_GT(Find("KeyHelpBoard").GetComponent<RectTransform>()->Size().x, lineEnd);
}

TEST_F(DesktopHeadsetTest, TheKeyHelpLeavesTheMiddleThirdOfTheViewClearInEveryLanguage) {
    // Where the first lesson's board, and most others a player walks up to, stand.
    const Camera& camera = *Spawn(R"({ "Camera": {} })").GetComponent<Camera>();
    KeyHelp::Show(desktop.Help());
    for (const std::string& language : Localisation::Languages()) {
        Localisation::SetLanguage(language);
        Step();
        const RectTransform& board = *Find("KeyHelpBoard").GetComponent<RectTransform>();
        // The board extends right and down from its origin, so this is its bottom right corner,
        // the one nearest the middle of the view.
        const Vec3 corner = board.Owner().TransformPoint({board.Size().x, -board.Size().y, 0});
        const Vec2 onScreen(camera.WorldToScreenPoint(corner));
        EXPECT_LT(onScreen.x / camera.PixelSize().x, 1.0F / 3) << language;
        EXPECT_GT(onScreen.y, 0) << language;
    }
}

TEST_F(DesktopHeadsetTest, TheKeyHelpStaysAwayAtTheNextStartOnceDismissed) {
    // Each round hands its state to the next: shown at first and hidden by F1, then hidden at the
    // start and brought back by F1, then shown again.
    for (const bool dismissedBefore : {false, true, false}) {
        StartRuntime();  // The fixture's devices are gone with the last run.
        Spawn(R"({ "Camera": {} })");
        KeyHelp::Show(Headset::Get().Use<DesktopHeadset>().Help());
        Step();
        EXPECT_EQ(Find("KeyHelpBoard").IsActive(), !dismissedBefore);
        DesktopInput::Get().PostKey(Key::F1, true);
        DesktopInput::Get().PostKey(Key::F1, false);
        Step();
        EXPECT_EQ(Find("KeyHelpBoard").IsActive(), dismissedBefore);
    }
}

using KeyHelpPicture = PictureTest;

TEST_F(KeyHelpPicture, ShowsOnTheTitleWhoseCameraSeesLittleElse) {
    camera->SetCullingMask(LayerMask::Named({"Intro", "Head", "HandLeft", "HandRight"}));
    KeyHelp::Show(Headset::Get().Use<DesktopHeadset>().Help());
    Step(2);
    Draw();
    // The upper left, where the board hangs, has its mixed colours; the opposite corner stays
    // black, as nothing else is drawn there.
    EXPECT_EQ(ColorAt(-0.6f, 0.8f), "mixed");
    EXPECT_EQ(ColorAt(0.6f, -0.8f), "black");
}

}  // namespace
}  // namespace orvex
