/*
 * Drives the player's movement through sticks, keys and the head, and checks where the feet land,
 * which way they face and what state the teleport machine is in. A teleport goes from Ready to Aim
 * while the stick is pushed, to Teleporting once it is let go, and back to Ready; Aim and
 * LetGoUntil take a test along that path. The constructor puts the player on a walkable floor in
 * Blink mode. A stick keeps its last position between calls, so a push that must count as new
 * comes after one to the centre.
 */
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/input/desktop_input.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/locomotion/teleport/teleport_aim_handlers.h"
#include "player/rig/screen_fade.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using States = LocomotionTeleport::States;

class LocomotionTest : public RigTest {
public:
    LocomotionTest() {
        StandOnWalkableFloor({0.4F, 1.7F, 0.2F});
        Choose(LocomotionMode::Blink);
    }

    static SettingsPlayerDataObject& Settings() {
        return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    }
    static LocomotionTeleport& Machine() { return *Rig().LocomotionController()->LocomotionTeleport(); }
    static Vec3 Feet() { return Rig().m_feet->Position(); }
    // DeltaAngle gives -180 to 180, so a turn to the left reads as negative: -135, not 225.
    static float Yaw() { return DeltaAngle(0, Rig().m_feet->Euler().y); }

    // Goes back to snap turning unless a rotation is named, and steps four frames so that the rig
    // can take up the settings before a stick moves.
    void Choose(LocomotionMode mode, RotationMode rotation = RotationMode::Snap) {
        Settings().SetLocomotionMode(mode);
        Settings().SetRotationMode(rotation);
        Step(4);
    }

    void Push(HandSide side, Vec2 stick, int frames = 6) {
        Controller(side).stick = stick;
        Step(frames);
    }

    /// Gives where the marker then is.
    Vec3 Aim(HandSide side = kLeftHand) {
        Push(side, {0, 1});
        EXPECT_EQ(Machine().CurrentState, States::Aim);
        return Machine().DestinationPosition();
    }

    void LetGoUntil(States state, HandSide side = kLeftHand) {
        Push(side, {0, 0}, 1);
        EXPECT_TRUE(StepUntil([state] { return Machine().CurrentState == state; }));
    }

    // The position is the block's centre: a depth of 6 at z = 6 reaches from 3 to 9.
    void SpawnBlock(std::string_view position, std::string_view size) {
        Spawn(fmt::format(R"({{ "layer": "Environment", "position": {}, "BoxCollider": {{ "m_size": {} }} }})",
                          position, size));
    }
};

TEST_F(LocomotionTest, BlinkLandsTheHeadOverTheMarkerFacingWhereTheStickSwung) {
    Push(kLeftHand, {0, -1});
    Push(kLeftHand, {0, 0.5F});
    EXPECT_EQ(Machine().CurrentState, States::Ready);

    const Vec3 target = Aim();
    EXPECT_GT(target.z, 3);
    EXPECT_TRUE(Find("TeleportArc").IsActive());
    // Straight right is 90 degrees from forward, and easing the stick to 0.6 keeps that direction,
    // hence the yaw of 90 below.
    Push(kLeftHand, {1, 0});
    Push(kLeftHand, {0.6F, 0});
    float darkness = 0;
    Machine().Teleported.Subscribe(&listener, [&darkness] { darkness = Rig().ScreenFade()->CurrentAlpha(); });
    // The view clears from the landing on: the blink holds no dark between its two halves.
    Push(kLeftHand, {0, 0}, 1);
    float atLandingFrameEnd = 0;
    EXPECT_TRUE(StepUntil([&] {
        // The listener notes the darkness at the jump itself. This takes the first alpha seen
        // after it, at the end of the same frame, which must already be below 1.
        if (darkness > 0 && atLandingFrameEnd == 0) atLandingFrameEnd = Rig().ScreenFade()->CurrentAlpha();
        return Machine().CurrentState == States::Ready;
    }));

    EXPECT_LT(Distance(Feet(), target), 0.01F);
    EXPECT_NEAR(Yaw(), 90, 0.1F);
    EXPECT_EQ(darkness, 1);
    EXPECT_LT(atLandingFrameEnd, 1);
    EXPECT_FALSE(Find("TeleportArc").IsActive());
    EXPECT_FALSE(Find("TeleportMarker").IsActive());
}

TEST_F(LocomotionTest, DashSlidesAtItsSpeedWithoutTurningAndFollowsFlippedHands) {
    Settings().SetFlipMovementHands(true);
    Choose(LocomotionMode::Dash);
    const Vec3 start = Feet();
    const Vec3 target = Aim(kRightHand);
    Push(kRightHand, {1, 0});
    LetGoUntil(States::Teleporting, kRightHand);
    Step(9);
    // Ten frames at 10 m/s: the one that entered Teleporting and the nine stepped after it.
    EXPECT_NEAR(Distance(Feet(), start), 10 * 10 * kFrameTime, 0.15F);
    LetGoUntil(States::Ready, kRightHand);
    EXPECT_LT(Distance(Feet(), target), 0.01F);
    EXPECT_NEAR(Yaw(), 0, 0.1F);
}

TEST_F(LocomotionTest, AimStopsShortOfWallsAndCutOffGroundButSnapsToANodeThere) {
    SpawnBlock("[0, 0.4, 6]", "[19, 0.8, 6]");
    EXPECT_LT(Aim().z, 3) << "no path leads up";
    EXPECT_NEAR(Machine().DestinationPosition().y, 0, 0.05F);

    Spawn(R"({ "position": [0, 0.8, 4], "TeleportationNode": { "m_detectionRadius": 1.5 } })");
    EXPECT_EQ(Aim(), Vec3(0, 0.8F, 4));

    // This wall is 2 cm thick at z = 0.35, just in front of the body at 0.2. It stands between the
    // body and the reaching hand, so the aim falls back to the feet.
    SpawnBlock("[0, 1.5, 0.35]", "[4, 1, 0.02]");
    EXPECT_LT(Distance(Aim(), Feet()), 0.01F) << "the hand is through a wall";
}

TEST_F(LocomotionTest, AnAimStoppedByAWallComesDownAStepBeforeItButNeverBehindThePlayer) {
    SpawnBlock("[0, 1.5, 2.3]", "[8, 3, 0.2]");
    const Vec3 start = Feet();
    const Vec3 target = Aim();
    EXPECT_NEAR(target.y, 0, 0.05F);
    // The wall's near face is at 2.3 - 0.1 = 2.2, and the landing spot keeps more than 1.1 m from
    // it.
    EXPECT_LT(target.z, 2.2F - 1.1F);
    EXPECT_GT(target.z, start.z + 0.3F);
    LetGoUntil(States::Ready);
    EXPECT_LT(Distance(Feet(), target), 0.01F);

    // Already closer than that: it stays rather than stepping back past where it stands.
    Rig().TeleportImmediately({start.x, 0, 1.4F}, Quat());
    Step(2);
    // From 1.4 the face is 0.8 m away, so a full step back from it would end behind the player.
    EXPECT_GE(Aim().z, Rig().HeadPosition().z - 0.01F);
}

TEST_F(LocomotionTest, AnAimStoppedByAnEaveOverTheHeadComesDownAStepBeforeItToo) {
    // A roof whose front the arc meets above the head's height, with room for a body on top.
    SpawnBlock("[0, 1.825, 3.4]", "[8, 0.35, 0.8]");
    // A negative pitch tilts the hand upwards, here by 20 degrees, so that the arc meets the
    // roof's front at z = 3.4 - 0.4 = 3.
    SetHandPose(kLeftHand, {-0.2F, 1.2F, 0.3F}, FromEuler(-20, 0, 0));
    const Vec3 target = Aim();
    EXPECT_NEAR(target.y, 0, 0.05F);
    EXPECT_LT(target.z, 3 - 1.1F);
    EXPECT_GT(target.z, 3 - 1.3F);
}

TEST_F(LocomotionTest, ThePathAimedThroughAPointPassesThroughItWhetherStillRisingOrAlreadyFalling) {
    const TeleportAimHandler& aim = *Machine().AimHandler;
    const Vec3 hand(0, 1.2F, 0);
    // An eave a little above the hand and near, met on the way up; a point on the ground further out, on the way down.
    for (const Vec3& point : {Vec3(0, 2.2F, 2.5F), Vec3(1, 0, 6)}) {
        std::vector<Vec3> path;
        aim.PathAlong({hand, aim.DirectionThrough(hand, point)}, path);
        // The hand is at x = z = 0, so horizontal lengths from the origin are distances from the
        // hand. For the second point that is the root of 37, about 6.08.
        const float distance = Length(Vec3(point.x, 0, point.z));
        const auto beyond = std::ranges::find_if(path, [&](Vec3 p) { return Length(Vec3(p.x, 0, p.z)) >= distance; });
        // The height at that distance is interpolated between two samples, so the one found needs
        // another before it.
        ASSERT_TRUE(beyond != path.begin() && beyond != path.end()) << point.z;
        const Vec3 before = *(beyond - 1);
        const float share = (distance - Length(Vec3(before.x, 0, before.z))) /
                            (Length(Vec3(beyond->x, 0, beyond->z)) - Length(Vec3(before.x, 0, before.z)));
        EXPECT_NEAR(Lerp(before.y, beyond->y, share), point.y, 0.05F) << point.z;
    }
}

TEST_F(LocomotionTest, AStepBackFromAWallIntoANodesReachComesDownOnTheNode) {
    // The wall's foot lies beyond the node's reach; the spot a step before it, within.
    SpawnBlock("[0, 1.5, 2.3]", "[8, 3, 0.2]");
    const Vec3 node(Feet().x, 0, 1.3F);
    Spawn(
        fmt::format(R"({{ "position": [{}, 0, 1.3], "TeleportationNode": {{ "m_detectionRadius": 0.5 }} }})", node.x));
    // The wall's face at 2.2 is 0.9 from the node, outside its radius of 0.5. A step of about 1.2
    // back from the face ends near z = 1.0, 0.3 from the node, so nodes must be looked for around
    // the spot stepped back to.
    EXPECT_LT(Distance(Aim(), node), 0.01F);
}

TEST_F(LocomotionTest, SnapTurnsAndStepsBackOncePerPush) {
    const Vec3 start = Feet();
    // Easing from 0.85 to 0.7 does not arm the turn again, so the next 0.85 leaves the yaw at 45.
    // After 0.55 the push the other way turns back to 0.
    for (const auto& [x, yaw] : {std::pair{0.85F, 45.0F}, {0.7F, 45}, {0.85F, 45}, {0.55F, 45}, {-0.85F, 0}, {0, 0}}) {
        Push(kRightHand, {x, 0});
        EXPECT_NEAR(Yaw(), yaw, 0.1F) << x;
        EXPECT_LT(Distance(Feet(), start), 0.001F);
    }
    // This lock holds back turns but not the step back, and 30 frames of pull still give a single
    // step of 0.5 m.
    Rig().SnapTurnBlock.Lock(&listener);
    Push(kRightHand, {1, 0});
    Push(kRightHand, {0, -1}, 30);
    EXPECT_NEAR(Yaw(), 0, 0.1F);
    EXPECT_LT(Distance(Feet(), start + kBack * 0.5F), 0.02F);

    // A step back from here would end at z = -10.2, past the floor's edge.
    Rig().TeleportImmediately({0, 0, -9.7F}, Quat());
    Push(kRightHand, {0, 0});
    Push(kRightHand, {0, -1});
    EXPECT_NEAR(Feet().z, -9.7F, 0.01F) << "there is no floor behind";
}

TEST_F(LocomotionTest, APlayerWhoPointsAtAScreenTurnsWithEachPushToTheSide) {
    for (int turn = 1; turn <= 3; ++turn) {
        // A board before the hand, wherever the last turn left the player.
        Object& board = Spawn(R"({ "from": "@templates/ui/board", "children": [{ "from": "@templates/ui/button" }] })");
        const Vec3 head = Rig().HeadPosition();
        board.SetPose(head + Rig().m_feet->Rotation() * Vec3(0, -0.2F, 1.5F), Rig().m_feet->Rotation());
        AimHand(kRightHand, board.Position());
        Push(kRightHand, {0, 0});
        // Unless the hand really points at the board, the turn below would prove nothing about
        // screens.
        ASSERT_TRUE(Rig().IsInteractingWithUI(Rig().RightHand())) << turn;
        Push(kRightHand, {0.85F, 0});
        EXPECT_NEAR(DeltaAngle(0, Yaw()), DeltaAngle(0, 45.0F * turn), 0.1F) << turn;
        Destroy(board);
        Step();
    }
}

TEST_F(LocomotionTest, SnapTurnsAndStepsBackCountAsMovingInTheFrameOfTheJump) {
    for (const LocomotionMode mode : {LocomotionMode::Blink, LocomotionMode::Continuous}) {
        Choose(mode);
        // In the second round the stick is still at 0.85 from the first while the mode changes, so
        // it is centred before the yaw is read.
        Push(kRightHand, {0, 0});
        const float before = Yaw();
        Push(kRightHand, {0.85F, 0}, 1);
        EXPECT_NEAR(DeltaAngle(before, Yaw()), 45, 0.1F) << static_cast<int>(mode);
        EXPECT_TRUE(Rig().IsMovingOrTurning()) << static_cast<int>(mode);
    }
    Choose(LocomotionMode::Blink);
    Push(kRightHand, {0, 0});
    const Vec3 before = Feet();
    Push(kRightHand, {0, -1}, 1);
    EXPECT_NEAR(Distance(Feet(), before), 0.5F, 0.02F);
    EXPECT_TRUE(Rig().IsMovingOrTurning());
}

TEST_F(LocomotionTest, RecentringKeepsTheHeadWhereItStands) {
    PlaceHead({0.4F, 1.7F, -5.3F}, AngleAxis(70, kUp));
    const Vec3 head = Rig().HeadPosition();
    for (int recentres = 1; recentres <= 3; ++recentres) {
        // The head is compared with its place before the first recentring, so a small shift at
        // each one would add up and fail.
        headset->Recentre();
        Step(3);
        EXPECT_LT(Distance(Rig().HeadPosition(), head), 0.01F) << recentres;
    }
}

TEST_F(LocomotionTest, SmoothTurningFollowsTheSpeedSetting) {
    Settings().SetRotationSpeed(3);
    Choose(LocomotionMode::Blink, RotationMode::Smooth);
    Push(kRightHand, {-0.5F, 0}, 72);
    EXPECT_NEAR(Yaw(), -135, 2);
}

TEST_F(LocomotionTest, WalkingGoesWhereTheHeadFacesStaysOnTheFloorAndCanDash) {
    Choose(LocomotionMode::Continuous);
    PlaceHead(Rig().HeadPosition(), AngleAxis(90, kUp));
    const Vec3 start = Feet();
    Push(kLeftHand, {0, 0.3F}, 30);
    EXPECT_LT(Distance(Feet(), start), 0.01F);
    Push(kLeftHand, {0, 1}, 72);
    EXPECT_GT(Feet().x, start.x + 1);
    EXPECT_NEAR(Feet().z, start.z, 0.05F);
    // Ten times as long a walk ends near the floor's edge instead of going over it.
    Push(kLeftHand, {0, 1}, 720);
    EXPECT_NEAR(Feet().x, 9.5F, 0.5F);

    Push(kLeftHand, {0, 0});
    Rig().TeleportImmediately(kZero, Quat());
    // In continuous mode tilting the stick walks, so pressing it in aims the dash. The target is
    // read before the release, while the aim still stands.
    Press(kLeftHand, ControllerButton::Stick);
    Step(8);
    const Vec3 target = Machine().DestinationPosition();
    Release(kLeftHand, ControllerButton::Stick);
    StepSeconds(1.5F);
    EXPECT_GT(Length(target), 3);
    EXPECT_LT(Distance(Feet(), target), 0.05F);
    EXPECT_FALSE(Machine().IsEnabled());
}

TEST_F(LocomotionTest, ATeleportThatIsCutShortLeavesNothingStuck) {
    Aim();
    LetGoUntil(States::Teleporting);
    Rig().ScreenFade()->Fade(0.1F, false);
    LetGoUntil(States::Ready);

    Choose(LocomotionMode::Continuous);
    Press(kLeftHand, ControllerButton::Stick);
    Step(8);
    Release(kLeftHand, ControllerButton::Stick);
    LetGoUntil(States::Teleporting);
    Rig().LocomotionBlock.Lock(&listener);
    // No frame passes after the lock: taking it must end the slide and give rotation back at once.
    EXPECT_FALSE(Machine().m_isTransitioning);
    EXPECT_TRUE(Rig().m_movementController->m_enableRotation);
    Rig().LocomotionBlock.Release(&listener);
    const Vec3 stopped = Feet();
    Push(kLeftHand, {1, 0}, 72);
    EXPECT_GT(Feet().x, stopped.x + 1);
}

TEST_F(LocomotionTest, TheRigCanBeReplacedInMidBlinkAndTeleportListenersNeedNone) {
    Object& cue = Spawn(R"({ "OnTeleport": { "m_playEventOnEnable": false,
        "m_onTeleportStarted": [{ "target": "Hint", "call": "SetActive", "with": [false] }] }, "children": [{ "name": "Hint" }] })");
    Aim();
    LetGoUntil(States::Teleporting);
    EXPECT_FALSE(Find("Hint").IsActive());
    Rig().DestroyImmediate();
    // Switching the cue off and on has to work while there is no rig whose teleports it could
    // follow.
    cue.SetActive(false);
    cue.SetActive(true);
    Step();
    SpawnRig();
    Step(4);
    const Vec3 target = Aim();
    LetGoUntil(States::Ready);
    EXPECT_LT(Distance(Feet(), target), 0.01F);
}

TEST_F(LocomotionTest, TheDevelopmentRigObeysTheKeysOnlyWhileItHasTheCursor) {
    Spawn(R"({ "from": "@templates/player/development_rig" })");
    DesktopInput& input = DesktopInput::Get();
    input.PostKey(Key::W, true);
    Step(20);
    EXPECT_LT(Length(Feet()), 0.01F);
    // The W posted earlier is still down, so the walk begins once the click has captured the
    // cursor, without another key press.
    input.PostButton(MouseButton::Left, true);
    input.PostKey(Key::C, true);
    Step(36);
    EXPECT_GT(Feet().z, 1);
    EXPECT_NEAR(Rig().HeadPosition().y, 1.155F, 0.05F);
}

TEST_F(LocomotionTest, TheHeadCanAimAtAnySpotWithRoomWhileAButtonIsHeld) {
    DestroyImmediate(Find<NavMeshSurface>());
    Spawn(R"({ "from": "@templates/player/rig", "Locomotion:": {
        "TeleportTargetHandlerPhysical": { "replaces": "TeleportTargetHandlerNavMesh" },
        "TeleportInputHandlerThumbstick": { "enabled": false },
        "TeleportInputHandlerHmd": { "m_controllerInputLeft": "LeftHand", "m_controllerInputRight": "RightHand" } } })");
    // Looking 20 degrees down and turned to +x, the head aims at the floor ahead; the hand's
    // trigger merely starts and ends the aim.
    PlaceHead({0, 1.7F, 0}, FromEuler(20, 90, 0));
    Press(kLeftHand, ControllerButton::Trigger);
    Step(4);
    Release(kLeftHand, ControllerButton::Trigger);
    StepSeconds(1);
    EXPECT_GT(Feet().x, 2);
    EXPECT_NEAR(Feet().z, 0, 0.01F);
}

}  // namespace
}  // namespace orvex
