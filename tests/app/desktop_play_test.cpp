/*
 * Plays the garden scene from the desktop: events posted to DesktopInput move the hands, and the
 * tests read the outcome from the player, the teleport and the objects in the scene. PointAt turns
 * a point in the world into a cursor position through the camera as it stands at that moment, so
 * it has to be called again once the player has moved or turned. Holding W aims a teleport and
 * letting go of it carries it out, which is why the teleport tests check the destination while the
 * key is down and the player's place after its release. The tests that try several aims put the
 * player back before each one where the start matters.
 */
#include "app/desktop/desktop_headset.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/line_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "player/grabbing/grabbable_interaction.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"
#include "player/rig/player_body.h"
#include "player/rig/screen_fade.h"
#include "support/scene_test.h"
#include "world/portals/teleport_portal.h"

namespace orvex {
namespace {

/// The garden, played with the mouse and the keyboard alone.
class DesktopPlayTest : public SceneTest {
protected:
    // The headset is put to use before the scene loads, and the half second lets scene and hands
    // settle before the first event.
    DesktopPlayTest() {
        Headset::Get().Use<DesktopHeadset>();
        EXPECT_TRUE(LoadScene("garden"));
        StepSeconds(0.5F);
    }

    // The frames after the move give the hand time to follow the cursor. Fewer of them leave it
    // still moving, which the throw below makes use of.
    void PointAt(Vec3 point, int frames = 10) {
        const Vec2 position(Camera::Main()->WorldToScreenPoint(point));
        input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
        Step(frames);
    }

    void Hold(MouseButton button, bool held) {
        input.PostButton(button, held);
        Step(2);
    }

    void HoldKey(Key key, float seconds) {
        input.PostKey(key, true);
        StepSeconds(seconds);
        input.PostKey(key, false);
        Step(2);
    }

    // A positive count reaches further out and a negative one draws the hand back in.
    void TurnWheel(float notches) {
        input.Post({WindowEvent::Kind::Wheel, 0, {}, {0, notches}});
        Step(10);
    }

    DesktopInput& input = DesktopInput::Get();
};

TEST_F(DesktopPlayTest, TheMousePullsPassesAndThrows) {
    const Grabbable& apple = Find<Grabbable>("Apple");
    PointAt(apple.Owner().Position());
    Hold(MouseButton::Right, true);
    // The apple takes a while to come to the hand, so the grab is given up to a second rather than
    // checked at once.
    ASSERT_TRUE(StepUntil([&] { return apple.CurrentHand() == Player::Instance->RightHand(); }, 1));

    // Swap to the left hand, reach to where the right one now rests, and take over.
    input.PostKey(Key::Tab, true);
    // The swap has to be taken in before the button's release. The release then falls to the left
    // hand, and the right one keeps the apple.
    Step();
    Hold(MouseButton::Right, false);
    StepSeconds(0.3F);
    // Aims a little to the side of the apple, where the hand that holds it rests, so that the left
    // hand can take it over.
    PointAt(apple.Owner().Position() + kRight * 0.1F);
    Hold(MouseButton::Right, true);
    ASSERT_EQ(apple.CurrentHand(), Player::Instance->LeftHand());

    // Three frames are too few for the hand to come to rest, so it lets go while still swinging
    // upwards and the apple keeps that speed.
    PointAt({0, 1.8F, 2}, 3);
    Hold(MouseButton::Right, false);
    EXPECT_GT(apple.InstantVelocity().y, 1);
}

TEST_F(DesktopPlayTest, TheMouseDragsASliderAlsoWithSomethingInItsHand) {
    const Slider& slider = Find<Slider>();
    // Presses at the slider's middle, moves along its own right axis by the given metres and lets
    // go. Since each drag starts from the middle again, equal distances should end at equal
    // values, whatever the value was before.
    const auto dragBy = [&](float metres) {
        PointAt(slider.Owner().Position());
        Hold(MouseButton::Left, true);
        PointAt(slider.Owner().Position() + slider.Owner().Right() * metres);
        Hold(MouseButton::Left, false);
        return slider.Value();
    };
    const float before = slider.Value();
    const float raised = dragBy(0.3F);
    EXPECT_GT(raised, before + 15);
    EXPECT_LT(dragBy(-0.3F), raised - 15);

    Grabbable& apple = Find<Grabbable>("Apple");
    Player::Instance->RightHand()->ForceGrab(apple);
    // Keeps the clicks that follow from dropping the apple, so the right hand stays full and the
    // left one has to do the pointing.
    apple.CanBeReleased = false;
    // The same 0.3 metres as the first drag, now made by the other hand, has to come out at the
    // same value to within 2.
    EXPECT_NEAR(dragBy(0.3F), raised, 2);
    EXPECT_EQ(Player::Instance->PointerHand(), Player::Instance->LeftHand());
}

TEST_F(DesktopPlayTest, TheLaserShowsATargetOnlyWhereAClickPresses) {
    const Vec3 eye = Camera::Main()->Owner().Position();
    // Flattened to the horizontal, so each board is placed level with the eye, whichever way the
    // camera tilts.
    const Vec3 ahead = Normalized(ProjectOnPlane(Camera::Main()->Owner().Forward(), kUp));
    // Beyond the screens' reach of the eye, but within that of the hand before it; then beyond both.
    for (const auto [distance, pressable] : {std::pair(7.5F, true), {8.3F, true}, {9.5F, false}}) {
        const Vec3 at = eye + ahead * distance;
        // The doubled braces are fmt's way of writing single ones. The angle turns the board's
        // forward axis along the line of sight: for an ahead of (0, 0, 1) atan2 gives 0, for (1,
        // 0, 0) it gives 90 degrees.
        Object& board = Spawn(fmt::format(R"({{ "from": "@templates/ui/board", "position": [{}, {}, {}],
            "rotation": [0, {}, 0], "children": [{{ "from": "@templates/ui/button" }}] }})",
                                          at.x, at.y, at.z, Degrees(std::atan2(ahead.x, ahead.z))));
        int clicks = 0;
        board.GetComponentInChildren<Button>()->OnClick().Subscribe(&listener, [&clicks] { ++clicks; });
        PointAt(at);
        // The laser's end, the cursor and the input module have to agree with what the click then
        // does, so that nothing looks pressable that is not.
        EXPECT_EQ(Find<LineRenderer>("OnTarget").IsEnabled(), pressable) << distance;
        EXPECT_EQ(Find("Cursor").IsActive(), pressable) << distance;
        EXPECT_EQ(Player::Instance->m_inputModule->IsInteractingWithUI, pressable) << distance;
        Hold(MouseButton::Left, true);
        Hold(MouseButton::Left, false);
        EXPECT_EQ(clicks, pressable ? 1 : 0) << distance;
        // The board goes before the next one is spawned, which would otherwise stand behind it,
        // and before clicks, to which its button's handler holds a reference, runs out of scope.
        DestroyImmediate(board);
    }
}

TEST_F(DesktopPlayTest, TheMouseStashesAndTakesBack) {
    const Grabbable& apple = Find<Grabbable>("Apple");
    PointAt(apple.Owner().Position());
    Hold(MouseButton::Right, true);
    StepSeconds(1);
    // A point above the basket and 14 notches of reach bring the apple to where letting go stashes
    // it rather than drops it.
    PointAt(Find("Basket").Position() + kUp * 0.35F);
    TurnWheel(14);
    Hold(MouseButton::Right, false);
    EXPECT_TRUE(apple.m_currentStash);
    // The cursor has not moved since the release, so the same spot has to give the apple back.
    Hold(MouseButton::Right, true);
    EXPECT_TRUE(apple.CurrentHand());
}

TEST_F(DesktopPlayTest, TheWheelPullsTheLever) {
    auto& lever = Find<GrabbableInteraction>();
    int pulls = 0;
    lever.m_onMaxValueReached.Subscribe(&listener, [&pulls] { ++pulls; });
    PointAt(lever.Owner().Find("Arm/Grip")->Position() + kUp * 0.1F);
    // The lever is out of the hand's usual reach, so the wheel brings the hand to its grip before
    // the button closes it.
    TurnWheel(18);
    Hold(MouseButton::Right, true);
    ASSERT_TRUE(lever.GrabbingHand());
    // One notch at a time, with ten frames after each, so the lever can follow the hand. However
    // long it stays at its end, the event may come only once.
    for (int notch = 0; notch < 8; ++notch) TurnWheel(-1);
    EXPECT_EQ(pulls, 1);
}

TEST_F(DesktopPlayTest, TheKeysScrollTurnStepBackAndTeleport) {
    const Object& content = *Find<ScrollRect>().Owner().Find("Viewport/Content");
    // The content moves up within its viewport as the list scrolls down, so its height in the
    // world tells how far it has gone.
    const float before = content.Position().y;
    PointAt(Find<ScrollRect>().Owner().Position());
    HoldKey(Key::DownArrow, 0.3F);
    EXPECT_GT(content.Position().y, before + 0.02F);

    // With the right hand full the left one points, and the arrows still scroll rather than step back.
    const Object& feet = *Player::Instance->m_feet;
    const Vec3 standing = feet.Position();
    Grabbable& apple = Find<Grabbable>("Apple");
    Player::Instance->RightHand()->ForceGrab(apple);
    apple.CanBeReleased = false;
    PointAt(Find<ScrollRect>().Owner().Position());
    ASSERT_EQ(Player::Instance->PointerHand(), Player::Instance->LeftHand());
    const float scrolled = content.Position().y;
    HoldKey(Key::DownArrow, 0.3F);
    EXPECT_GT(content.Position().y, scrolled + 0.02F);
    // The down arrow is also the key that steps back, so the feet have to stay put while it
    // scrolls.
    EXPECT_LT(Distance(feet.Position(), standing), 0.01F);
    // The release is allowed again before it is asked for, and the right hand is empty for the
    // steps that follow.
    apple.CanBeReleased = true;
    Player::Instance->RightHand()->ReleaseCurrentlyGrabbedObject(false);

    // Pointing at the screen, the arrows to the side still turn.
    PointAt(Find<ScrollRect>().Owner().Position());
    HoldKey(Key::RightArrow, 0.1F);
    // DeltaAngle gives the signed difference, so a turn to the left reads as -45 even where the
    // Euler angle is 315.
    EXPECT_NEAR(DeltaAngle(0, feet.Euler().y), 45, 0.1F);
    HoldKey(Key::LeftArrow, 0.1F);
    EXPECT_NEAR(DeltaAngle(0, feet.Euler().y), 0, 0.1F);

    // Away from the screen the same arrows belong to the player: left turns by 45 degrees and down
    // steps back by half a metre.
    PointAt({0, 0.5F, 3});
    HoldKey(Key::LeftArrow, 0.1F);
    EXPECT_NEAR(DeltaAngle(0, feet.Euler().y), -45, 0.1F);
    const Vec3 turned = feet.Position();
    HoldKey(Key::DownArrow, 0.1F);
    EXPECT_NEAR(Distance(feet.Position(), turned), 0.5F, 0.05F);
    HoldKey(Key::W, 0.4F);
    StepSeconds(1);
    EXPECT_GT(Length(feet.Position()), 1);
}

TEST_F(DesktopPlayTest, TheTeleportComesDownOnTheGroundUnderTheCursor) {
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    input.PostKey(Key::W, true);
    Step(2);
    // The key stays down throughout, so the destination has to follow the cursor from spot to
    // spot. The last spot is also the one where the player lands, so the check after the release
    // depends on the order of this list.
    for (const Vec3& ground :
         {Vec3(-0.5F, -0.12F, 5), Vec3(-2, -0.12F, 3.5F), Vec3(0.5F, -0.12F, 7), Vec3(-0.5F, -0.12F, 3.5F)}) {
        PointAt(ground);
        EXPECT_LT(Distance(teleport->DestinationPosition(), ground), 0.2F) << ground.x << " " << ground.z;
    }
    input.PostKey(Key::W, false);
    StepSeconds(1);
    EXPECT_LT(Distance(Player::Instance->m_feet->Position(), Vec3(-0.5F, -0.12F, 3.5F)), 0.2F);
}

TEST_F(DesktopPlayTest, ATeleportAimedAtAFruitLauncherLandsAtItsStand) {
    // Its fruit fly towards the player, as in the hall.
    const Object& launcher =
        Spawn(R"({ "from": "@templates/multiplayer/props/fruit_launcher", "position": [0, -0.12, 4.5] })");
    const Vec3 stand = launcher.Find("Stand")->Position();
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    input.PostKey(Key::W, true);
    Step(2);
    // The launcher's foot, a point straight above it and one off to the side: wherever the cursor
    // touches it, the arc has to end at the same stand.
    for (const Vec3& aim :
         {launcher.Position(), launcher.TransformPoint({0, 0.25F, 0}), launcher.TransformPoint({0.12F, 0.12F, 0})}) {
        PointAt(aim);
        EXPECT_LT(Distance(teleport->DestinationPosition(), stand), 0.1F) << aim.x << " " << aim.y << " " << aim.z;
    }
    input.PostKey(Key::W, false);
    StepSeconds(1);
    EXPECT_LT(Distance(Player::Instance->m_feet->Position(), stand), 0.2F);
}

TEST_F(DesktopPlayTest, ATeleportAimedAtAPortalsFaceComesDownBeforeIt) {
    const Object& portal =
        Spawn(R"({ "from": "@templates/hub/parts/multiplayer_portal", "position": [0, -0.12, 4.5] })");
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    input.PostKey(Key::W, true);
    Step(2);
    for (const Vec3& aim : {portal.TransformPoint({0, 1.25F, 0}), portal.TransformPoint({0.6F, 1.8F, 0}),
                            portal.TransformPoint({-0.5F, 0.6F, 0})}) {
        PointAt(aim);
        // In the portal's own space negative Z is the side the player comes from, so the landing
        // has to be in front of the face by 0.1 to 1.5 metres, wherever the portal stands.
        const Vec3 landing = portal.InverseTransformPoint(teleport->DestinationPosition());
        EXPECT_LT(landing.z, -0.1F) << aim.x << " " << aim.y << " " << aim.z;
        EXPECT_GT(landing.z, -1.5F) << aim.x << " " << aim.y << " " << aim.z;
    }
    input.PostKey(Key::W, false);
    Step(2);
}

TEST_F(DesktopPlayTest, ATeleportAimedAtABoardComesDownBeforeItFacingIt) {
    // Turned away a little, as the hall's boards stand round its arrival.
    const Object& board = Spawn(
        R"({ "from": "@templates/hub/parts/player_board", "position": [1.5, -0.12, 5], "rotation": [0, 20, 0] })");
    Step(2);
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    const Object& screen = *board.Find("Screen");
    // The offset is in the screen's own units, below its middle.
    PointAt(screen.TransformPoint({0, -100, 0}));
    input.PostKey(Key::W, true);
    StepSeconds(0.5F);
    const Vec3 landing = board.InverseTransformPoint(teleport->DestinationPosition());
    // Measured in the board's space, so its turn of 20 degrees does not matter: below -0.1 is in
    // front of it, and above -3 is still near it.
    EXPECT_LT(landing.z, -0.1F) << landing.x << " " << landing.z;
    EXPECT_GT(landing.z, -3) << landing.x << " " << landing.z;
    input.PostKey(Key::W, false);
    StepSeconds(1);
    const Vec3 head = Player::Instance->HeadPosition();
    const Vec3 facing = ProjectOnPlane(Camera::Main()->Owner().Forward(), kUp);
    const Vec3 toBoard = ProjectOnPlane(screen.Position() - head, kUp);
    // Both directions are flattened, so only the turn to the side counts. Rounding can carry the
    // product of two unit vectors just past 1, where acos has no result, hence the clamp.
    EXPECT_LT(Degrees(std::acos(std::clamp(Dot(Normalized(facing), Normalized(toBoard)), -1.F, 1.F))), 45);
}

TEST_F(DesktopPlayTest, ATeleportAimedAtTheGroundSeenUnderABoardComesDownBeforeItFacingIt) {
    // A board stands on posts: the ground seen under it lies behind it, where the player would land with its back to
    // the board.
    const Object& board = *Spawn(R"({ "children": [{ "from": "@templates/hub/parts/player_board", "name": "Board",
                                      "position": [1.5, -0.12, 5], "rotation": [0, 20, 0] }] })")
                               .Find("Board");
    Step(2);
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    // Taken before the first jump, so that each aim starts from the same place and the same view.
    const Vec3 home = Player::Instance->m_feet->Position();
    const Quat heading = Player::Instance->Owner().Rotation();
    for (const float across : {0.0F, 0.8F, -0.8F}) {
        // The foot of the board at its middle and to either side, 0.4 metres behind its face.
        PointAt(board.TransformPoint({across, 0, 0.4F}));
        input.PostKey(Key::W, true);
        StepSeconds(0.5F);
        const Vec3 landing = board.InverseTransformPoint(teleport->DestinationPosition());
        EXPECT_LT(landing.z, -0.1F) << across << ": " << landing.x << " " << landing.z;
        EXPECT_GT(landing.z, -3) << across << ": " << landing.x << " " << landing.z;
        input.PostKey(Key::W, false);
        StepSeconds(1);
        const Vec3 head = Player::Instance->HeadPosition();
        const Vec3 facing = ProjectOnPlane(Camera::Main()->Owner().Forward(), kUp);
        // Measured to the part of the board above the aimed spot, at reading height, rather than
        // to the board's middle.
        const Vec3 toBoard = ProjectOnPlane(board.TransformPoint({across, 1.6F, 0}) - head, kUp);
        EXPECT_LT(Degrees(std::acos(std::clamp(Dot(Normalized(facing), Normalized(toBoard)), -1.F, 1.F))), 45)
            << across;
        // Teleports directly, without aiming, and lets two frames pass so the camera is back
        // before PointAt projects through it again.
        teleport->Teleport(home, heading);
        Step(2);
    }
}

TEST_F(DesktopPlayTest, ATeleportStoppedByABoardOrAWallComesDownAStepBeforeIt) {
    // The hall's boards, as they stand there, a wall, the courtyard's signpost and lantern post and the hall's table;
    // each is read from -Z, where the player stands.
    struct Obstacle {
        // Has to begin with its brace, since the loop below cuts off the first character, and
        // leaves out name, position and rotation, which the loop adds.
        std::string_view json;
        Vec3 aim;                       ///< Where the cursor rests, in the obstacle's space.
        float face = -0.02F;            ///< Where the face that the player reads lies along Z, in that space.
        std::string_view sibling = "";  ///< What it needs beside it.
        float turn = 20;                ///< How far it is turned about the vertical, in degrees.
    };
    // The room's board needs its portal.
    constexpr std::string_view modeBoard = R"({ "from": "@templates/hub/parts/mode_board", "scale": 1.35,
        "Selector:MultiplayerModeSelector": { "m_portal": "../../Portal" } })";
    // Placed far from the obstacle, so it only satisfies the reference. From the board's Selector,
    // "../../Portal" leads up past the obstacle to the holder and down to this sibling. The comma
    // at the end separates it from the obstacle in the holder's list of children.
    constexpr std::string_view portal =
        R"({ "name": "Portal", "from": "@templates/hub/parts/multiplayer_portal", "position": [20, -0.12, 20] },)";
    // The sign's arm is mirrored along X, so it points to the negative side, where one of the aims
    // below meets it at -0.8.
    constexpr std::string_view signpost = R"({ "from": "@templates/hub/parts/signpost", "children": [
        { "from": "@templates/hub/parts/sign", "position": [-0.3, 1.48, -0.13], "Arm:": { "scale": [-1, 1, 1] } }] })";
    // The post sits inside a parent of its own because it has a rotation of 180 degrees already,
    // while the loop gives its rotation to the outer object.
    constexpr std::string_view lanternPost = R"({ "children": [
        { "from": "@templates/hub/parts/lantern_post", "rotation": [0, 180, 0] }] })";
    // Each entry holds what is spawned, the aim and, where they differ from the defaults, the
    // face, the sibling and the turn. A face of -0.35 for the table is the front edge of its top,
    // so even an aim between the legs is measured from there.
    const Obstacle obstacles[] = {
        {R"({ "from": "@templates/hub/parts/player_board" })", {0, 1.6F, 0}},
        {modeBoard, {0, 1.6F, 0}, -0.02F, portal},
        {R"({ "from": "@templates/hub/parts/region_board" })", {0.5F, 1.3F, 0}},
        {R"({ "from": "@templates/hub/parts/wall" })", {0, 1.4F, -0.25F}, -0.25F},
        // The ground seen under a board, whose skirt stops the arc.
        {R"({ "from": "@templates/hub/parts/player_board" })", {0, 0, 0.4F}},
        // The ends of a board's roof beyond the board, its front corners and its posts, past which the arc came down
        // behind the board; and those of a board so tall that the arc cannot reach its roof and passes under it.
        {R"({ "from": "@templates/hub/parts/player_board" })", {1.3F, 2.5F, 0.1F}},
        {R"({ "from": "@templates/hub/parts/player_board" })", {-1.4F, 2.45F, -0.2F}},
        {R"({ "from": "@templates/hub/parts/player_board" })", {1.1F, 1.2F, 0.05F}},
        {R"({ "from": "@templates/hub/parts/region_board" })", {-1.4F, 2.45F, -0.2F}},
        {modeBoard, {-1.3F, 2.5F, 0.1F}, -0.02F, portal},
        {modeBoard, {1.4F, 2.45F, -0.2F}, -0.02F, portal},
        // The signpost's post, through which the arc passed, and one of its arms.
        {signpost, {0, 1, 0}, -0.2F},
        {signpost, {-0.8F, 1.48F, -0.13F}, -0.13F},
        // A lantern's post along the courtyard's path.
        {R"({ "from": "@templates/hub/parts/lantern_post" })", {0, 1.2F, 0}, -0.15F},
        // Its arm and the lantern that hangs from it, turned to hang clear of the garden's menu.
        {lanternPost, {-0.3F, 2.33F, -0.04F}, -0.04F},
        {lanternPost, {-0.55F, 2.0F, -0.2F}, -0.2F},
        // The hall's table, between its legs and at the front of its top.
        {R"({ "from": "@templates/hub/parts/table" })", {0, 0.45F, 0}, -0.35F},
        {R"({ "from": "@templates/hub/parts/table" })", {0.4F, 0.78F, -0.34F}, -0.35F},
        // Boards met at a slant, as the hall's stand round its arrival and the arena's queue beside its way back: a
        // step along the way there alone would leave the player nearer than a step to the face.
        {R"({ "from": "@templates/hub/parts/player_board" })", {0, 1.6F, 0}, -0.02F, "", 65},
        {R"({ "from": "@templates/hub/parts/player_board" })", {0, 0, 0.4F}, -0.02F, "", 65},
        {R"({ "from": "@templates/hub/parts/region_board" })", {0.5F, 1.3F, 0}, -0.02F, "", -25},
    };
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    const Vec3 home = Player::Instance->m_feet->Position();
    const Quat heading = Player::Instance->Owner().Rotation();
    for (const Obstacle& obstacle : obstacles) {
        // Puts the object together as text: the sibling first, if there is one, then the obstacle
        // with its own opening brace replaced. { "from": X } thus becomes { "name": "Obstacle",
        // "position": ..., "rotation": ..., "from": X }, and an entry's own fields, such as a
        // scale, are kept.
        Object& holder = Spawn(fmt::format(
            R"({{ "children": [{} {{ "name": "Obstacle", "position": [1.5, -0.12, 5], "rotation": [0, {}, 0], {} ]}})",
            obstacle.sibling, obstacle.turn, obstacle.json.substr(1)));
        const Object& found = *holder.Find("Obstacle");
        Step(2);
        PointAt(found.TransformPoint(obstacle.aim));
        input.PostKey(Key::W, true);
        StepSeconds(0.5F);
        input.PostKey(Key::W, false);
        StepSeconds(1);
        // How far the head is in front of the face, in metres. The difference is in the obstacle's
        // space, so its scale has to be put back: with the mode board's 1.35, a head at Z -1 is
        // 0.98 units before the face at -0.02, which makes 1.32 metres.
        const float ahead =
            (obstacle.face - found.InverseTransformPoint(Player::Instance->HeadPosition()).z) * found.LocalScale().z;
        // Near enough to read the board and far enough not to stand against it. A player who lands
        // behind the face gets a negative number and fails here.
        EXPECT_GT(ahead, 1.1F) << obstacle.json << " " << obstacle.aim.x << " " << obstacle.aim.y << " "
                               << obstacle.turn;
        EXPECT_LT(ahead, 1.6F) << obstacle.json << " " << obstacle.aim.x << " " << obstacle.aim.y << " "
                               << obstacle.turn;
        // The ground is at -0.12, so this rules out a landing on a roof or on the table's top.
        const float feet = Player::Instance->m_feet->Position().y;
        EXPECT_NEAR(feet, -0.12F, 0.05F) << obstacle.json;
        teleport->Teleport(home, heading);
        // The obstacle has to be gone, and the player back home, before the next one is spawned in
        // the same place.
        Destroy(holder);
        Step(2);
    }
}

TEST_F(DesktopPlayTest, ATeleportAimedFromTheHallsArrivalAtItsPlayersBoardOrItsTableComesDownBeforeIt) {
    // The garden's own surfaces are switched off, and the hall is spawned 500 metres away with a
    // surface of its own, so the teleport finds its ground in the hall alone.
    for (const Ref<NavMeshSurface>& surface : FindComponents<NavMeshSurface>()) surface->SetEnabled(false);
    Spawn(R"({ "NavMeshSurface": { "m_layers": ["Environment"] },
        "children": [{ "from": "@templates/hub/social_hall", "position": [0, 0, -500] }] })");
    Step(4);
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    const Vec3 arrival(0, 0, -504);
    // The players' board, and the table on the pavilion at its top and between its legs.
    for (const Vec3& target : {Vec3(5.4F, 1.6F, -499.1F), Vec3(0, 1.08F, -497.35F), Vec3(0, 0.7F, -497.3F)}) {
        // Back to the arrival for each target, since the last teleport left the player close to
        // the one before.
        teleport->Teleport(arrival, Player::Instance->Owner().Rotation());
        Step(5);
        PointAt(target);
        input.PostKey(Key::W, true);
        StepSeconds(0.5F);
        input.PostKey(Key::W, false);
        StepSeconds(1);
        // The horizontal rest of the way to the target after landing, to be compared with the
        // whole way from the arrival.
        const Vec3 ahead = ProjectOnPlane(target - Player::Instance->HeadPosition(), kUp);
        const Vec3 way = ProjectOnPlane(target - arrival, kUp);
        EXPECT_GT(Length(ahead), 0.9F) << target.x << " " << target.y;
        EXPECT_LT(Length(ahead), 1.6F) << target.x << " " << target.y;
        // The distance alone would also fit a landing behind the target. There the two directions
        // are opposed and the product is near -1, well below the 0.87 that 30 degrees allow.
        EXPECT_GT(Dot(Normalized(ahead), Normalized(way)), std::cos(Radians(30.0F))) << target.x << " " << target.y;
    }
}

TEST_F(DesktopPlayTest, ATeleportAimedAnywhereAtAPortalsRingEntersIt) {
    TeleportPortal& portal =
        Spawn<TeleportPortal>(R"({ "from": "@templates/hub/parts/portal", "position": [0, -0.12, 6],
        "TeleportPortal": { "m_teleportDestination": "SocialHubInterior" } })");
    portal.UnlockPortal();
    const Object& ring = portal.Owner();
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    // Its face, the roof above it, its sides and the stones at its feet, from three metres.
    for (const Vec3& aim : {Vec3(0, 1.5F, 0), Vec3(0, 2.9F, 0), Vec3(0.9F, 3, 0), Vec3(1.2F, 1.25F, 0),
                            Vec3(1.25F, 0.3F, 0), Vec3(-1.4F, 0.1F, 0)}) {
        // Starts each aim three metres in front of the ring and looking at it, as the round before
        // sent the player through the portal.
        teleport->Teleport(ring.TransformPoint({0, 0, -3}), ring.Rotation());
        Step(5);
        PointAt(ring.TransformPoint(aim));
        input.PostKey(Key::W, true);
        StepSeconds(0.5F);
        input.PostKey(Key::W, false);
        // Dark from the blink that lands in the doorway until the portal has covered the view, rather than clear
        // between them with the eyes against its face.
        const ScreenFade& fade = *Player::Instance->ScreenFade();
        bool blinked = false;
        float clearest = 1;
        EXPECT_TRUE(StepUntil(
            [&] {
                const float alpha = fade.CurrentAlpha();
                // Reads blinked before it is updated below, so the first fully dark frame counts
                // as the blink and only a later one as covered. With alphas of 0.4, 1, 0.6 and 1,
                // clearest becomes 0.6 and the test fails; with 0.4, 1 and 1 it stays at 1.
                const bool covered = blinked && alpha >= 1 && Player::Instance->IsTeleporting();
                if (blinked && !covered) clearest = std::min(clearest, alpha);
                blinked = blinked || alpha >= 1;
                return covered;
            },
            2))
            << aim.x << " " << aim.y;
        EXPECT_GT(clearest, 0.99F) << aim.x << " " << aim.y;
        // The journey has to be over before the next aim moves the player, so the test stops here
        // if it is not.
        ASSERT_TRUE(StepUntil([] { return !Player::Instance->IsTeleporting(); }, 10));
    }
}

TEST_F(DesktopPlayTest, TheHandThatAimsATeleportRisesClearOfWhatItWaitedIn) {
    // A rail at the height of the waiting hand, beside the player, as at a rack.
    const Vec3 rail = Player::Instance->TrackingSpace()->TransformPoint({-0.3F, 1.25F, 0.35F});
    Spawn(fmt::format(R"({{ "layer": "Environment", "position": [{}, {}, {}],
        "BoxCollider": {{ "m_size": [0.2, 0.1, 0.3] }} }})",
                      rail.x, rail.y, rail.z));
    Step(2);
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    const Vec3 ground(-0.5F, -0.12F, 4);
    PointAt(ground);
    input.PostKey(Key::W, true);
    StepSeconds(0.5F);
    // An arc that started inside the rail would be stopped at once, so reaching the ground four
    // metres ahead shows that the hand has cleared it.
    EXPECT_LT(Distance(teleport->DestinationPosition(), ground), 0.2F);
    input.PostKey(Key::W, false);
    StepSeconds(1);
    EXPECT_LT(Distance(Player::Instance->m_feet->Position(), ground), 0.2F);
}

TEST_F(DesktopPlayTest, StandingRightAtARackTheArcPassesThroughItsFrame) {
    // Only 0.35 metres ahead of the player, so the arc sets out from within or right behind the
    // frame.
    const Vec3 rack = Player::Instance->TrackingSpace()->TransformPoint({0, -0.12F, 0.35F});
    Spawn(fmt::format(R"({{ "from": "@templates/racks/blade_rack", "position": [{}, {}, {}] }})", rack.x, rack.y,
                      rack.z));
    Step(2);
    const Ref<LocomotionTeleport> teleport = Player::Instance->LocomotionController()->LocomotionTeleport();
    input.PostKey(Key::W, true);
    for (const Vec3& ground : {Vec3(-2, -0.12F, 2.5F), Vec3(2, -0.12F, 2.5F)}) {
        // The hand swings from one side to the other with the key held, so it is given 30 frames
        // instead of the usual ten.
        PointAt(ground, 30);
        EXPECT_LT(Distance(teleport->DestinationPosition(), ground), 0.2F) << ground.x;
    }
}

TEST_F(DesktopPlayTest, TheKeysWalkDashAndTurnSmoothlyWhenTheSettingsSaySo) {
    SettingsPlayerDataObject& settings = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    settings.SetLocomotionMode(LocomotionMode::Continuous);
    settings.SetRotationMode(RotationMode::Smooth);
    // The new modes are given a few frames to take effect before the first key.
    Step(4);
    const Object& feet = *Player::Instance->m_feet;
    const Vec3 start = feet.Position();
    PointAt({0, 0.5F, 3});
    HoldKey(Key::S, 1);
    EXPECT_LT(feet.Position().z, start.z - 0.5F);
    // Walking backwards has to keep to a straight line, with hardly any drift to the side.
    EXPECT_NEAR(feet.Position().x, start.x, 0.1F);

    HoldKey(Key::RightArrow, 0.5F);
    // 45 degrees in half a second is a steady 90 degrees a second. The tolerance of 3 is wider
    // than for the stepped turn, as the angle now depends on how many frames the key is held.
    EXPECT_NEAR(DeltaAngle(0, feet.Euler().y), 45, 3);

    const Vec3 walked = feet.Position();
    // A short press is enough: the second that follows lets the dash run its course before the
    // distance is taken.
    HoldKey(Key::LeftShift, 0.3F);
    StepSeconds(1);
    EXPECT_GT(Distance(feet.Position(), walked), 1);
}

TEST_F(DesktopPlayTest, WalkingUnderASignpostsArmBelowTheHeadNeverLeavesThePlayerStuckInIt) {
    SettingsPlayerDataObject& settings = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    // Makes W walk rather than aim a teleport, so the body meets the arm on its way.
    settings.SetLocomotionMode(LocomotionMode::Continuous);
    // An arm lower than where walking looks ahead, across the way.
    const Object& post = Spawn(R"({ "from": "@templates/hub/parts/signpost", "position": [-0.9, 0, 2.5], "children": [
        { "name": "Low", "from": "@templates/hub/parts/sign", "position": [0.9, 1.0, -0.13] } ] })");
    Step(4);
    const Object& feet = *Player::Instance->m_feet;
    // The post's -0.9 and the sign's 0.9 cancel out along X, so the arm hangs straight ahead of
    // the player, one metre up and at a Z of 2.5 - 0.13 = 2.37.
    const float arm = post.Find("Low")->Position().z;
    PointAt({0, 0.5F, 3});
    HoldKey(Key::W, 3);
    const Vec3 walked = feet.Position();
    EXPECT_FALSE(Player::Instance->Body()->IsInsideGameBound());
    // Stopping before the arm and coming out beyond it are both allowed; ending within 0.3 metres
    // of it is not.
    EXPECT_GT(std::abs(walked.z - arm), 0.3F) << walked.z;
    // Walking back by more than half a metre shows that the player can still move from wherever
    // the walk ended.
    HoldKey(Key::S, 1);
    EXPECT_LT(feet.Position().z, walked.z - 0.5F);
}

}  // namespace
}  // namespace orvex
