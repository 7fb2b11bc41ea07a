/*
 * Checks how a pointing hand becomes UI events: which canvas or collider its ray hits, which
 * object hears of it, and what the laser and cursor show. PointingTest turns a scripted right hand
 * towards a board spawned by Board, steps frames, and counts button clicks or reads what
 * PointerDiary wrote. Aim takes a point as a direction, so it is exact while the hand is at the
 * origin. RigPointingTest runs the pointing through the whole rig, for colliders, blocked canvases
 * and the laser's lock.
 */
#include "engine/input/desktop_input.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "engine/render/components/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/event_system.h"
#include "player/pointer/hand_pointer.h"
#include "player/pointer/vr_graphic_raycaster.h"
#include "player/pointer/vr_input_module.h"
#include "player/pointer/vr_physics_raycaster.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using testing::ElementsAre;

/// Writes down the pointer events that reach it.
class PointerDiary : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    DECLARE_TYPE(PointerDiary, Component);

public:
    void OnPointerEnter(PointerEventData&) override { lines.emplace_back("enter"); }
    void OnPointerExit(PointerEventData&) override { lines.emplace_back("exit"); }
    void OnPointerDown(PointerEventData&) override { lines.emplace_back("down"); }
    void OnPointerUp(PointerEventData&) override { lines.emplace_back("up"); }
    void OnPointerClick(PointerEventData& event) override {
        lines.push_back(fmt::format("click {}", event.clickCount));
    }
    void OnBeginDrag(PointerEventData&) override { lines.emplace_back("begin"); }
    // The interface demands this, but it writes nothing: drag events can come frame after frame,
    // and the lines would then depend on how many frames were stepped.
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { lines.emplace_back("end"); }
    void OnDrop(PointerEventData&) override { lines.emplace_back("drop"); }

    std::vector<std::string> lines;
};

DESCRIBE_TYPE(PointerDiary) {}

/// The head and the right hand are at the origin.
class PointingTest : public SceneTest {
protected:
    PointingTest() {
        Spawn(R"({ "name": "Head", "Camera": {} })");
        Spawn(R"({
            "from": "@templates/player/ui_pointer",
            "VRInputModule": { "m_rayTransform": "Ray", "m_controllerInput": "Ray", "m_canInteractWithUI": true },
            "children": [{ "name": "Ray", "TrackedObject": { "m_device": "RightHand" }, "ControllerInput": {} }] })");
        hand.pose.position = {};
        Aim({0, 0, 1});
    }

    Object& Board(std::string_view children, float distance = 2) {
        Object& board = Spawn(fmt::format(
            R"({{ "from": "@templates/ui/board", "position": [0, 0, {}], "children": [{}] }})", distance, children));
        // Buttons are looked up once, here, so ones added to the board later do not count in
        // `clicks`.
        for (const auto& button : board.GetComponentsInChildren<Button>())
            button->OnClick().Subscribe(&listener, [this] { ++clicks; });
        Step(3);
        return board;
    }

    void Aim(Vec3 point) {
        hand.pose.rotation = LookRotation(point, kUp);
        Step(2);
    }
    void Trigger(bool held) {
        headset.Set(ControllerSide::Right, ControllerButton::Trigger, held);
        Step();
    }
    void Click() {
        Trigger(true);
        Trigger(false);
    }
    static VRInputModule& Module() { return Find<VRInputModule>(); }

    static constexpr std::string_view kButton = R"({ "from": "@templates/ui/button" })";
    static constexpr std::string_view kList = R"({ "from": "@templates/ui/scroll_view", "Content:": { "children": [
        { "from": "@templates/ui/button", "RectTransform": { "m_size": [0, 1200] } }] } })";

    // Declared before `hand`, which is taken from it. Both are initialised before the
    // constructor's body runs, so the scripted headset is in use when the tracked objects spawn.
    ScriptedHeadset& headset = Headset::Get().Use<ScriptedHeadset>();
    ControllerState& hand = headset.Controller(ControllerSide::Right);
    int clicks = 0;
};

TEST_F(PointingTest, ClicksOnlyWithinReach) {
    Object& board = Board(kButton, 7.9F);
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Module().IsInteractingWithUI);
    EXPECT_TRUE(Find<VRGraphicRaycaster>().IsFocussed());

    // The press starts at 7.9, within reach, and the board moves to 8 while it is held. A release
    // out there must not complete the click, nor may the whole click after it count.
    Trigger(true);
    board.SetPosition({0, 0, 8});
    Step(2);
    Trigger(false);
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Module().IsInteractingWithUI);
}

TEST_F(PointingTest, PressAndReleaseInOneFrameClicks) {
    Board(kButton);
    // Both changes are posted before one Step, so comparing the button's state between frames
    // would find it up both times.
    DesktopInput::Get().PostButton(MouseButton::Left, true);
    DesktopInput::Get().PostButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointingTest, NothingIsClickedThatIsReversedHiddenCoveredOrOnAnotherLayer) {
    Object& board = Board(kButton);
    // An entry puts its obstacle up for true and takes it away for false. The last one covers the
    // button with an empty board at half the distance.
    const std::vector<std::function<void(bool)>> obstacles{
        [&](bool on) { board.SetEuler({0, on ? 180 : 0, 0}); },
        [&](bool on) { board.GetComponent<Canvas>()->SetEnabled(!on); },
        [&](bool on) { Find<Button>().SetInteractable(!on); },
        [&](bool on) {
            Module().UiInteractionLayers = on ? LayerMask::Named({"SettingsMenu"}) : LayerMask::Named({"UI"});
        },
        [&](bool on) { Find("Head").SetEuler({0, on ? 180 : 0, 0}); },
        [&](bool on) { on ? Board("", 1).SetName("Nearer") : DestroyImmediate(Find("Nearer")); },
    };
    for (const auto& obstacle : obstacles) {
        for (const bool on : {true, false}) {
            obstacle(on);
            Step();
            Click();
            // The exchange also sets the count back to 0 for the next click. The click without the
            // obstacle must count again, which shows that the obstacle was the reason and leaves
            // the scene ready for the next one.
            EXPECT_EQ(std::exchange(clicks, 0), on ? 0 : 1) << "obstacle " << &obstacle - obstacles.data();
        }
    }
}

TEST_F(PointingTest, EventsBubbleToTheNearestHandlerOfTheTopmostGraphic) {
    Board(R"({ "name": "Under", "Graphic": {}, "PointerDiary": {} },
             { "name": "Over", "RectTransform": { "m_size": 100 }, "PointerDiary": {}, "children": [{ "Image": {} }] })");
    // Over has no graphic itself: the ray hits its child Image and the events climb to Over's
    // diary. Under lies behind at the same place and hears nothing of the clicks.
    Click();
    Click();
    Trigger(true);
    // Half a degree of movement is too little to begin a drag.
    Aim(Vec3(std::tan(Radians(0.5F)), 0, 1));
    EXPECT_EQ(Find<PointerDiary>("Over").lines.back(), "down");
    // Half a metre aside is past Over, so the held press becomes a drag. The pointer is then on
    // Under, which gets the drop at the release, and Over gets no third click.
    Aim({0.5F, 0, 2});
    Trigger(false);
    EXPECT_THAT(Find<PointerDiary>("Over").lines, ElementsAre("enter", "down", "up", "click 1", "down", "up", "click 2",
                                                              "down", "exit", "begin", "up", "end"));
    EXPECT_THAT(Find<PointerDiary>("Under").lines, ElementsAre("enter", "drop"));
}

TEST_F(PointingTest, SliderJumpsToAPressAndFollowsADrag) {
    Board(R"({ "from": "@templates/ui/slider" })");
    Trigger(true);
    EXPECT_NEAR(Find<Slider>().Value(), 0.5F, 1e-3F);
    // A quarter of the track to the right of its centre is 0.5 + 0.25 = 0.75.
    Aim(Find("Track").TransformPoint({Find<RectTransform>("Track").Size().x / 4, 0, 0}));
    EXPECT_NEAR(Find<Slider>().Value(), 0.75F, 1e-3F);
    Trigger(false);
    Aim({0, 0, 1});
    EXPECT_NEAR(Find<Slider>().Value(), 0.75F, 1e-3F);
}

TEST_F(PointingTest, ListScrollsByStickAndByDragWithoutClickingItsEntry) {
    Board(kList);
    const RectTransform& content = Find<ScrollRect>().Content();
    // A stick at -0.14 is too little to scroll, while -0.8 moves the list by 8 units in one frame.
    hand.stick = {0, -0.14F};
    Step();
    EXPECT_EQ(content.AnchoredPosition().y, 0);
    hand.stick = {0.1F, -0.8F};
    Step();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 8);
    // Left tilted, the stick would go on scrolling during the drag.
    hand.stick = {};

    Trigger(true);
    Aim({0, 0.1F, 2});
    Aim({0, 0.2F, 2});
    // The first Aim goes into starting the drag. The second moves 0.1 m, which is 50 units at
    // 0.002 m each, on top of the 8 scrolled by the stick.
    EXPECT_NEAR(content.AnchoredPosition().y, 58, 0.1F);
    Trigger(false);
    Step(5);
    EXPECT_GT(content.AnchoredPosition().y, 60) << "it coasts";

    Aim({0, -0.5F, 2});
    Click();
    EXPECT_EQ(clicks, 0) << "the masked part of the entry";
}

TEST_F(PointingTest, DropdownChoosesAnItemAndClosesBesideItsList) {
    Board(R"({ "from": "@templates/ui/dropdown", "VRTextDropdown": { "m_options": ["Easy", "Hard"] } },
             { "from": "@templates/ui/button", "position": [0, -130, 0], "RectTransform": { "m_size": [800, 100] } })");
    auto& dropdown = Find<Dropdown>();
    Click();
    Aim(Find("Hard").Position());
    Click();
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_FALSE(dropdown.IsExpanded());

    Aim({0, 0, 1});
    Click();
    ASSERT_TRUE(dropdown.IsExpanded());
    // This spot is over the wide button, 350 units right and 130 down. The click there closes the
    // list and must not press that button as well.
    Aim({0.7F, -0.26F, 2});
    Click();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointingTest, SwitchingInteractionOffClearsTheSelectionAtOnce) {
    Board(kButton);
    Click();
    ASSERT_EQ(EventSystem::Current()->Selected(), &Find("Button"));
    // No frame is stepped before the checks: the switch itself has to drop the selection and the
    // flag.
    Module().SetCanInteractWithUI(false);
    EXPECT_FALSE(EventSystem::Current()->Selected());
    EXPECT_FALSE(Module().IsInteractingWithUI);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointingTest, LaserEndsOnTheScreenAndHidesWithoutFocus) {
    Board(kButton);
    const auto& onTarget = Find<LineRenderer>("OnTarget");
    const auto& offTarget = Find<LineRenderer>("OffTarget");
    EXPECT_TRUE(onTarget.IsEnabled() && !offTarget.IsEnabled() && Find("Cursor").IsActive());
    EXPECT_TRUE(Approximately(onTarget.Positions()[1], {0, 0, 2}));

    // From x = 5 the ray runs past the board, so the line for pointing at nothing takes over and
    // starts at the hand.
    hand.pose.position = {5, 0, 0};
    Step();
    EXPECT_TRUE(!onTarget.IsEnabled() && offTarget.IsEnabled() && !Find("Cursor").IsActive());
    EXPECT_EQ(offTarget.Positions()[0], Vec3(5, 0, 0));

    hand.pose.position = {};
    // This hides both lines, yet the cursor still marks the spot on the screen.
    Find<HandPointer>().SetCurrentLaserBeamBehavior(HandPointer::LaserBeamBehavior::Off);
    Step();
    EXPECT_TRUE(!onTarget.IsEnabled() && !offTarget.IsEnabled() && Find("Cursor").IsActive());

    for (const bool focused : {false, true}) {
        headset.Device().focused = focused;
        Step();
        EXPECT_EQ(Find("Laser").IsActive(), focused);
    }
}

using RigPointingTest = RigTest;

TEST_F(RigPointingTest, CollidersAreHitNearestFirstAndCanBlockACanvas) {
    // Far is listed first, so the order of the hits must come from their distance. The boxes are 1
    // m wide, which puts Near's front face at 1.5 - 0.5 = 1.
    auto& raycaster = Spawn<VRPhysicsRaycaster>(R"({ "VRPhysicsRaycaster": { "m_eventMask": ["UI"] }, "children": [
        { "name": "Far", "position": [0, 0, 5], "layer": "UI", "BoxCollider": {} },
        { "name": "Near", "position": [0, 0, 1.5], "layer": "UI", "BoxCollider": {}, "PointerDiary": {} }] })");
    VRPointerEventData event;
    event.m_layerMask = LayerMask::Everything();
    event.m_worldSpaceRay.origin.z = 0.9F;
    std::vector<RaycastResult> hits;
    raycaster.Raycast(event, hits);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_NEAR(hits[0].worldPosition.z, 1, 1e-3F);
    EXPECT_NEAR(hits[1].worldNormal.z, -1, 1e-3F);
    AimHand(kLeftHand, {0, 0, 1.5F});
    AimHand(kRightHand, {0, 0, 1.5F});
    EXPECT_THAT(Find<PointerDiary>().lines, testing::Contains("enter"));

    // The canvas at 3 lies behind Near and in front of Far, so Near alone decides whether it is
    // blocked.
    auto& blocked = Spawn<VRGraphicRaycaster>(R"({ "from": "@templates/ui/board", "position": [0, 0, 3],
                                                   "VRGraphicRaycaster": { "m_blockingObjects": "All" } })");
    for (const bool inTheWay : {true, false}) {
        Find("Near").SetActive(inTheWay);
        Step();
        hits.clear();
        blocked.Raycast(event, hits);
        EXPECT_EQ(hits.empty(), inTheWay);
    }
}

TEST_F(RigPointingTest, TheCursorLandsOnlyOnAColliderThatAPressReaches) {
    Object& box = Spawn(R"({ "layer": "UI", "BoxCollider": {}, "PointerDiary": {} })");
    const Object& cursor = Find("Cursor");
    // The first case is within reach and on a layer the module uses; the second fails by distance
    // and the third by layer. The diary must therefore show one enter and one exit.
    for (const auto [distance, layers, reached] : {std::tuple(3.F, LayerMask::Everything(), true),
                                                   {9.5F, LayerMask::Everything(), false},
                                                   {3.F, LayerMask::Named({"SettingsMenu"}), false}}) {
        box.SetPosition({0, 1.1F, distance});
        Rig().m_inputModule->UiInteractionLayers = layers;
        AimHand(kRightHand, box.Position());
        EXPECT_EQ(cursor.IsActive(), reached) << distance;
        EXPECT_EQ(Find<LineRenderer>("OnTarget").IsEnabled(), reached) << distance;
    }
    EXPECT_THAT(Find<PointerDiary>().lines, ElementsAre("enter", "exit"));
}

TEST_F(PointingTest, CanvasWithoutAnyCameraIsAnError) {
    // This has to exist before the error is logged, and the camera has to be gone before the board
    // looks for one.
    const ExpectedErrors errors{
        "[VRGraphicRaycaster] Canvas.worldCamera still equal to null after trying to assign it"};
    DestroyImmediate(Find("Head"));
    Board(kButton);
    EXPECT_FALSE(Module().IsInteractingWithUI);
}

TEST_F(RigPointingTest, FocusDoesNotBringBackALaserThatIsBlocked) {
    const Object& laser = Rig().m_laserPointer->Owner();
    headset->Device().focused = false;
    Step();
    // The lock is taken while the laser is already hidden for want of focus. When focus returns
    // the lock still holds, so the laser must wait for its release.
    Rig().UIInteractionBlock.Lock(&listener);
    headset->Device().focused = true;
    Step();
    EXPECT_FALSE(laser.IsActive());
    Rig().UIInteractionBlock.Release(&listener);
    EXPECT_TRUE(laser.IsActive());
}

}  // namespace
}  // namespace orvex
