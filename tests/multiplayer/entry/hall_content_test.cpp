/*
 * Plays the launched game to check the Social Hall: its boards, arrival spots and scenery, and the
 * sessions that start and end in it. One fixture raises the platform's event by hand and stops in
 * the hall; the other plays through the intro and adds a lobby server for tests that connect.
 * Those tests start a session directly or through a portal, step until no connection is under way
 * and the server manager is in game, and then look at the rig. Connections take real time, so the
 * waits sleep as they poll.
 */
#include <thread>

#include "core/types/layers.h"
#include "engine/localisation/localisation.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/network_config.h"
#include "engine/net/network_object.h"
#include "engine/physics/physics.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/multiplayer_region_selector.h"
#include "multiplayer/entry/ui_invite_button.h"
#include "multiplayer/players/session_arrivals.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/player_board.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport_location.h"
#include "player/pointer/hand_pointer.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "support/game/start_up_test.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "world/areas/area_manager.h"
#include "world/portals/teleport_portal.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// The whole game, and the way into the Social Hall.
class HallTest : public StartUpTest {
protected:
    // Teleports through the portals that lead to the hall's interior and waits for the area to
    // change. Tests can call it again after a session to come back in.
    void EnterTheHall() {
        for (const Ref<TeleportPortal>& portal : FindComponents<TeleportPortal>()) {
            if (portal->Destination() == AreaType::SocialHubInterior) portal->Teleport();
        }
        EXPECT_TRUE(StepUntil([] { return AreaManager::Instance->CurrentArea() == AreaType::SocialHubInterior; }, 30));
        Step(2);
    }
    /// No connection is under way. The lobby and the session's peers answer in the wall clock's time.
    static bool Settled() {
        // Waits poll this as their condition, so each poll gives the lobby's thread two
        // milliseconds of real time. It holds both in and out of a session, so callers ask InGame
        // as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return !Platform::Session::IsConnectingOrDisconnecting();
    }
};

/// The game as it starts, with the player taken to the Social Hall.
class HallContentTest : public HallTest {
public:
    // The loading dialog has to be up before the platform reports that it is ready, and the
    // initial load is waited for after that. The checks are EXPECTs because GoogleTest's fatal
    // assertions can't be used in a constructor.
    HallContentTest() {
        Launch();
        EXPECT_TRUE(StepUntil([] { return ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
        Platform::ProviderBase::OnPlatformProviderInitialized->Raise();
        EXPECT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
        Step(2);
        EnterTheHall();
    }
    static std::string ModeShown() {
        return Find("MultiplayerPortal").FindDescendant("Mode")->GetComponent<TextGraphic>()->Text();
    }
};

TEST_F(HallContentTest, TheHallHasTheWayIntoASessionItsBoardsAndTheSessionsSystems) {
    EXPECT_TRUE(ServerManager::Instance && MultiplayerManager::Instance) << "the first scene brings them";
    EXPECT_TRUE(Platform::Session::Current && Platform::Session::Flow);

    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PUBLIC")) << "a portal starts public";
    Find("HostPrivate").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PRIVATE"));
    EXPECT_FALSE(Find("Public").GetComponent<Toggle>()->IsOn());
    Find("Public").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PUBLIC"));

    EXPECT_TRUE(Find("Automatic").GetComponent<Toggle>()->IsOn()) << "the region board shows the region in use";
    Find("Japan").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(engine::net::AppSettings::Global().m_fixedRegion, "jp");

    const Ref<UIInviteButton> invite = FindComponent<UIInviteButton>();
    ASSERT_TRUE(invite);
    EXPECT_TRUE(invite->GetComponentInParent<PlayerBoard>()) << "the invite button knows the board's rows";
}

TEST_F(HallContentTest, TheBoardThatChoosesTheRoomReadsFromTheArrival) {
    const std::optional<TeleportLocation::Data> arrival =
        TeleportLocation::FindTeleportLocation(AreaType::SocialHubInterior);
    ASSERT_TRUE(arrival && arrival->m_locationTransform);
    const Vec3 eye = arrival->m_locationTransform->Position() + kUp * 1.6f;
    const Object& label = *Find("HostPrivate").FindDescendant("Label");
    // The font size is in the label's own units, so the world scale is needed to give the height
    // of a line in the world.
    const float letters = label.GetComponent<TextGraphic>()->FontSize() * label.WorldScale().y;
    const Vec3 toEye = eye - label.Position();
    // A line about a degree high reads in a headset and in a window alike, from where the screens' pointer reaches.
    EXPECT_GT(Degrees(std::atan2(letters, Length(toEye))), 0.95f);
    EXPECT_LT(Length(toEye), 8) << "a click from the arrival reaches it";
    // The toggle's forward points away from its reader, so it is negated. Both directions are laid
    // flat, so a difference in height doesn't count as the board being turned away.
    const Vec3 reading = -Find("HostPrivate").Forward();
    EXPECT_LT(Degrees(std::acos(Dot(Normalized(ProjectOnPlane(toEye, kUp)), Normalized(ProjectOnPlane(reading, kUp))))),
              20);
    const Vec3 facing = ProjectOnPlane(arrival->m_locationTransform->Forward(), kUp);
    EXPECT_LT(Degrees(std::acos(Dot(Normalized(ProjectOnPlane(-toEye, kUp)), Normalized(facing)))), 50)
        << "in view as the player arrives";
}

TEST_F(HallContentTest, ThePlayersOfASessionArriveEachOnFreeFloorOfTheirOwn) {
    using engine::net::PlayerRef;
    const std::optional<TeleportLocation::Data> arrival =
        TeleportLocation::FindTeleportLocation(AreaType::SocialHubInterior);
    ASSERT_TRUE(arrival && arrival->m_locationTransform);
    const Ref<SessionArrivals> spread = arrival->m_locationTransform->GetComponent<SessionArrivals>();
    ASSERT_TRUE(spread);
    constexpr int kSlots = 8;  // The hall's sessions take eight players.
    EXPECT_EQ(spread->SpotFor(PlayerRef::FromIndex(0)).Get(), arrival->m_locationTransform.Get());
    EXPECT_EQ(spread->SpotFor(PlayerRef::FromIndex(kSlots)), spread->SpotFor(PlayerRef::FromIndex(0)))
        << "a ninth player, once one has left, takes the first slot's spot";
    std::vector<Vec3> spots;
    for (int slot = 0; slot < kSlots; ++slot) spots.push_back(spread->SpotFor(PlayerRef::FromIndex(slot))->Position());
    // The scenery, not the player who stands at the arrival now.
    const QueryFilter solid(LayerMask::Of(Layers::Environment()), TriggerPolicy::Ignore);
    // Compares each pair once: eight spots make 28 pairs. Height is left out, so one spot above
    // another would count as the same place.
    for (std::size_t one = 0; one < spots.size(); ++one) {
        const Vec3 spot = spots[one];
        for (std::size_t other = one + 1; other < spots.size(); ++other) {
            EXPECT_GT(Length(ProjectOnPlane(spots[other] - spot, kUp)), 1.f) << one << " and " << other;
        }
        // The ray starts 1 above the spot and is 2 long, so it reaches 1 below it. Cast from the
        // spot itself, it could begin beneath a floor that is slightly higher.
        const auto floor = Physics::Raycast({spot + kUp, -kUp}, 2, LayerMask::Of(Layers::Environment()));
        ASSERT_TRUE(floor) << "spot " << one << " stands on the floor";
        EXPECT_NEAR(floor->point.y, spot.y, 0.1f);
        // The lower point is at 0.5 and the radius is 0.3, so the capsule comes no lower than 0.2
        // above the spot, clear of a floor within the 0.1 allowed above.
        EXPECT_FALSE(Physics::CheckCapsule(spot + kUp * 0.5f, spot + kUp * 1.6f, 0.3f, solid))
            << "spot " << one << " leaves room for a player";
    }
}

TEST_F(HallContentTest, ItsTreesAndLanternStonesAreSolidAsTheGardensAreAndNoHigher) {
    // Else a teleport aimed at one comes down inside it, and the player stands in its trunk; and solid air over one
    // would stop an arrow or a teleport's path that passes over it.
    const Object& hall = Find("MeetingPlace");
    const QueryFilter solid(LayerMask::Of(Layers::Environment()), TriggerPolicy::Ignore);
    // Counted, since meshes that are no longer found would leave nothing to check and the test
    // would pass.
    int found = 0;
    for (const std::string_view mesh : {"meshes/tree_maple", "meshes/tree_blossom", "meshes/lantern_stone"}) {
        const Ref<Mesh> wanted = Content::Load<Mesh>(mesh);
        for (const Ref<MeshRenderer>& shown : FindComponents<MeshRenderer>()) {
            if (shown->GetMesh() != wanted || !shown->Owner().IsWithin(hall)) continue;
            ++found;
            const Vec3 foot = shown->Owner().Position();
            // The probe runs up the middle from 0.3 to 1.2 above the foot with a radius of only
            // 0.05, so it has to meet the trunk or stone itself and not something beside it.
            EXPECT_TRUE(Physics::CheckCapsule(foot + kUp * 0.3f, foot + kUp * 1.2f, 0.05f, solid))
                << shown->Owner().Path();
            // The top is that of the drawn mesh, straight over the foot. With a top at 4, the
            // probe runs from 4.2 to 5.2 and catches a collider much taller than its mesh.
            const Vec3 top(foot.x, shown->WorldBounds().Max().y, foot.z);
            EXPECT_FALSE(Physics::CheckCapsule(top + kUp * 0.2f, top + kUp * 1.2f, 0.05f, solid))
                << shown->Owner().Path() << " over its top";
        }
    }
    EXPECT_EQ(found, 4) << "two trees and two lantern stones";
}

/// From the garden, once the intro is over.
class HallSessionsTest : public HallTest {
public:
    HallSessionsTest() {
        Launch();
        PlayThroughIntro();
        EnterTheHall();
        // A lobby of its own, where no other copy of the game on this machine finds its public room.
        lobby = std::make_unique<engine::net::detail::LobbyServer>(engine::net::RealClock(),
                                                                   engine::net::detail::LobbyServer::Options{});
        // Port 0 asks the system for a free port, so the address is known only after listening,
        // and the settings are given it last.
        EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
        lobby->StartThread();
        EXPECT_TRUE(engine::net::AppSettings::Global().SetLobbyAddress(lobby->Address()));
    }

    // Held by the fixture so that it lasts through the test's body. GoogleTest makes a new
    // fixture, and so a new lobby, for each test.
    std::unique_ptr<engine::net::detail::LobbyServer> lobby;
};

TEST_F(HallSessionsTest, EverySessionOfARunFindsTheHallWhole) {
    // Being in game isn't enough to wait for, as a session that is being left may still count. The
    // further 30 frames let the hall's things spawn before they are listed.
    const auto hostUntilPlaying = [this](bool isPublic) {
        (void)Platform::Session::Connect({std::nullopt, isPublic, std::nullopt, AreaType::SocialHubInterior});
        EXPECT_TRUE(StepUntil([] { return Settled() && ServerManager::Instance->InGame(); }, 60));
        Step(30);
    };
    // Sorted, as objects needn't be found in the same order twice. Names that repeat are kept, so
    // a thing spawned twice, or one missing from a pair, makes the lists differ.
    const auto hallsThings = [] {
        std::vector<std::string> spawned;
        for (const Ref<engine::net::NetworkObject>& each : FindComponents<engine::net::NetworkObject>()) {
            // What the hall's placeholders put in their places.
            if (each->IsSpawned() && !each->Owner().Parent()) spawned.push_back(each->Owner().Name());
        }
        std::ranges::sort(spawned);
        return spawned;
    };
    hostUntilPlaying(true);
    const std::vector<std::string> first = hallsThings();
    ASSERT_GT(first.size(), 5U);
    hostUntilPlaying(false);
    EXPECT_EQ(hallsThings(), first) << "hosting anew from within a session";
    Platform::Session::Disconnect(AreaType::SocialHubInterior);
    EXPECT_TRUE(StepUntil([] { return Settled() && !ServerManager::Instance->InGame(); }, 60));
    hostUntilPlaying(false);
    EXPECT_EQ(hallsThings(), first) << "hosting again after leaving";
}

TEST_F(HallSessionsTest, AHeadAwayFromTheMiddleArrivesOnItsSpotAndLeavesBehindTheBoardWithNoBlackAfter) {
    // The head is 1.5 from the middle of the play area, the root of 1.2 squared plus 0.9 squared,
    // and turned by 40 degrees. A rig that only put its middle on the spot would miss by that
    // much.
    headset->Head() = {{1.2F, 1.6F, -0.9F}, FromEuler(0, 40, 0)};
    Step(2);
    (void)Platform::Session::Connect({std::nullopt, true, std::nullopt, AreaType::SocialHubInterior});
    ASSERT_TRUE(StepUntil([] { return Settled() && ServerManager::Instance->InGame(); }, 60));
    const Object& arrival = *TeleportLocation::FindTeleportLocation(AreaType::SocialHubInterior)->m_locationTransform;
    // The spot goes by the local player of the running session, so it is asked for only once the
    // session is in game.
    const Object& spot =
        *arrival.GetComponent<SessionArrivals>()->SpotFor(ServerManager::Instance->Runner()->LocalPlayer());
    EXPECT_LT(Distance(ProjectOnPlane(Player::Instance->HeadPosition(), kUp), ProjectOnPlane(spot.Position(), kUp)),
              1e-3F);
    // And looks the way that the spot faces, though the head is turned in the play area.
    const Vec3 looks = ProjectOnPlane(Player::Instance->Camera()->Owner().Forward(), kUp);
    EXPECT_LT(Angle(looks, ProjectOnPlane(spot.Forward(), kUp)), 1.0F);

    // The board stands before the head until the garden is there to be seen, with no black in between.
    Platform::Session::Disconnect(AreaType::SocialHubExterior);
    const ModalDialogLoading& board = *ModalDialogLoading::Instance;
    // The board must be seen to come up first: the loop below ends as soon as it is inactive and
    // would otherwise check no frame at all.
    ASSERT_TRUE(StepUntil([&] { return board.IsActive; }));
    const Object& panel = *board.Owner().FindDescendant("Panel");
    const Vec3 fromHead = panel.Position() - Player::Instance->HeadPosition();
    int blackFrames = 0;
    // Checks the present frame and then steps, so the first frame of the board is checked too. The
    // bound of 600 ends the loop if the board never closes, and the check after it tells the two
    // endings apart.
    for (int frame = 0; frame < 600 && board.IsActive; ++frame, Step()) {
        EXPECT_LT(Distance(panel.Position() - Player::Instance->HeadPosition(), fromHead), 1e-3F) << frame;
        if (Player::Instance->ScreenFade()->CurrentAlpha() >= 1) ++blackFrames;
    }
    EXPECT_FALSE(board.IsActive);
    EXPECT_EQ(blackFrames, 0);
    EXPECT_EQ(Player::Instance->ScreenFade()->CurrentAlpha(), 0);
    const Object& outside = *TeleportLocation::FindTeleportLocation(AreaType::SocialHubExterior)->m_locationTransform;
    EXPECT_LT(Distance(ProjectOnPlane(Player::Instance->HeadPosition(), kUp), ProjectOnPlane(outside.Position(), kUp)),
              1e-3F);
}

TEST_F(HallSessionsTest, TheWayBackLeavesTheSessionWalkedIntoOrAimedAtWithTheHeadNearOrFarFromTheMiddle) {
    // The session's ticks, which step physics, follow the wall clock: each frame waits its time.
    const auto frame = [this] {
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrameTime));
        Step();
    };
    // A disconnection that begins and ends between two polls still shows, as the session is then
    // no longer in game.
    const auto leaving = [] {
        return Platform::Session::IsConnectingOrDisconnecting() || !ServerManager::Instance->InGame();
    };
    // Once a portal has taken the player, by either way in, nothing of the teleport or the sequence still holds it.
    const auto stillHeld = [] {
        // Gathers the names of what still holds, so that a failure lists them: a grab lock and a
        // fade left over give grab and fade.
        std::string held;
        const Player& rig = *Player::Instance;
        const std::pair<const char*, const FeatureLock*> locks[] = {
            {"locomotion", &rig.LocomotionBlock}, {"grab", &rig.GrabBlock},
            {"pointer", &rig.UIInteractionBlock}, {"turn", &rig.SnapTurnBlock},
            {"pad", &rig.SettingsButtonBlock},    {"area", &rig.AreaBlock},
            {"saves", &rig.SaveDataBlock}};
        for (const auto& [name, lock] : locks) {
            if (lock->IsLocked()) held += std::string(" ") + name;
        }
        // The rest aren't locks but can hold the player just as well, such as a teleport state
        // other than Ready or a laser that is switched off.
        if (rig.ScreenFade()->CurrentAlpha() > 0) held += " fade";
        if (rig.LocomotionController()->m_locomotionTeleport->CurrentState != LocomotionTeleport::States::Ready)
            held += " teleport";
        if (!rig.m_laserPointer->Owner().IsActive()) held += " laser";
        for (const HandSide side : {HandSide::Left, HandSide::Right}) {
            if (!rig.HandOn(side)->PullingAndGrabbingEnabled()) held += " hand";
        }
        // While the loading board stands, the camera leaves the environment out of what it draws,
        // so this has to be put back.
        if (!rig.Camera()->CullingMask().Contains(Layers::Environment())) held += " view";
        return held;
    };
    const auto aimAt = [this, &frame](Vec3 face) {
        // The left stick aims from the left hand, at the middle of its face.
        const Object& space = *Player::Instance->TrackingSpace();
        ControllerState& left = headset->Controller(ControllerSide::Left);
        // The offset from the head is along the world's axes, whichever way the head is turned.
        // The controller's pose is relative to the tracking space, so place and rotation are
        // brought into it next.
        const Vec3 hand = Player::Instance->HeadPosition() + Vec3(-0.2F, -0.4F, 0);
        left.pose = {space.InverseTransformPoint(hand), Inverse(space.Rotation()) * LookRotation(face - hand)};
        // The hand rests for 20 frames, the stick is held for 40, and letting it go ends the aim.
        // Callers wait for what follows, as this returns without stepping further.
        for (int wait = 0; wait < 20; ++wait) frame();
        left.stick = {0, 1};
        for (int aim = 0; aim < 40; ++aim) frame();
        left.stick = {0, 0};
    };
    // A metre or so off the play area's middle, and twelve metres, as after a long walk in a large room.
    const struct {
        Vec3 head;
        bool walks;  ///< Else it teleports, into the portal that meets others as into the way back.
    } ways[] = {
        {{1.2F, 1.6F, -0.9F}, true}, {{9, 1.6F, -8}, true}, {{1.2F, 1.6F, -0.9F}, false}, {{9, 1.6F, -8}, false}};
    for (const auto& [head, walks] : ways) {
        headset->Head() = {head, FromEuler(0, 40, 0)};
        Step(2);
        if (walks) {
            (void)Platform::Session::Connect({std::nullopt, true, std::nullopt, AreaType::SocialHubInterior});
        } else {
            // Into the portal that meets others.
            const Object& portal = Find("MultiplayerPortal");
            // First moves the player to 3 along the portal's negative z axis, turned as the portal
            // is, and gives that teleport time to finish, so that the aim starts from a known
            // place.
            Player::Instance->LocomotionController()->LocomotionTeleport()->Teleport(portal.TransformPoint({0, 0, -3}),
                                                                                     portal.Rotation());
            for (int blink = 0; blink < 60; ++blink) frame();
            aimAt(portal.TransformPoint({0, 1.25F, 0}));
            // No Connect is called on this way: the portal has to start the session itself.
            for (int blink = 0; blink < 200 && !Platform::Session::IsConnectingOrDisconnecting(); ++blink) frame();
            EXPECT_TRUE(Platform::Session::IsConnectingOrDisconnecting()) << head.x << " into the portal";
        }
        ASSERT_TRUE(StepUntil([] { return Settled() && ServerManager::Instance->InGame(); }, 60));
        Step(30);
        EXPECT_EQ(stillHeld(), "") << head.x << " in the session";
        const Object& arrival =
            *TeleportLocation::FindTeleportLocation(AreaType::SocialHubInterior)->m_locationTransform;
        const Object& spot =
            *arrival.GetComponent<SessionArrivals>()->SpotFor(ServerManager::Instance->Runner()->LocalPlayer());
        EXPECT_LT(Distance(ProjectOnPlane(Player::Instance->HeadPosition(), kUp), ProjectOnPlane(spot.Position(), kUp)),
                  1e-3F)
            << head.x;
        // Each session's rig is new, and turns with the head before it is set on its spot.
        EXPECT_LT(Angle(ProjectOnPlane(Player::Instance->Camera()->Owner().Forward(), kUp),
                        ProjectOnPlane(spot.Forward(), kUp)),
                  1.0F)
            << head.x;
        const Object& ring = Find("WayBack");
        const Object& space = *Player::Instance->TrackingSpace();
        const Vec3 face = ring.TransformPoint({0, 1.25F, 0});
        if (walks) {
            // At a brisk walk, straight at the middle of its face.
            for (int step = 0; step < 600 && !leaving(); ++step) {
                // The course is worked out again in each frame from where the head now is, and
                // kept level so that the head stays at its height. At 0.02 a frame, 600 frames
                // cover 12 at most.
                const Vec3 now = Player::Instance->HeadPosition();
                const Vec3 ahead = ProjectOnPlane(face - now, kUp);
                headset->Head().position = space.InverseTransformPoint(now + Normalized(ahead) * 0.02F);
                frame();
            }
        } else {
            aimAt(face);
            for (int blink = 0; blink < 200 && !leaving(); ++blink) frame();
        }
        EXPECT_TRUE(leaving()) << head.x << (walks ? " walking" : " teleporting");
        ASSERT_TRUE(StepUntil([] { return Settled() && !ServerManager::Instance->InGame(); }, 60));
        Step(30);
        EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::SocialHubExterior);
        EXPECT_EQ(stillHeld(), "") << head.x << " back in the garden";
        EnterTheHall();
    }
}

TEST_F(HallSessionsTest, TheBoardHidesTheHallFromTheFirstFrameOfTheNetworkedRig) {
    headset->Head() = {{1.2F, 1.6F, -0.9F}, FromEuler(0, 40, 0)};
    Step(2);
    (void)Platform::Session::Connect({std::nullopt, true, std::nullopt, AreaType::SocialHubInterior});
    const ModalDialogLoading& board = *ModalDialogLoading::Instance;
    const Object& panel = *board.Owner().FindDescendant("Panel");
    const Object& blocker = *board.Owner().FindDescendant("Blocker");
    const Player* lastRig = nullptr;
    int rigsBehindTheBoard = 0;
    Vec3 fromHead;
    const auto eachFrame = [&] {
        if (board.IsActive && Player::Instance) {
            const Player& rig = *Player::Instance;
            // A new rig is known by its address. The exchange stores it and returns the one
            // before, which is compared but never followed, as that rig may be gone.
            if (&rig != std::exchange(lastRig, &rig)) {
                ++rigsBehindTheBoard;
                // Taken anew for each rig, so on a rig's first frame the check of the offset is
                // met of itself, and the distances below are what judge that frame.
                fromHead = panel.Position() - rig.HeadPosition();
            }
            EXPECT_LT(Distance(panel.Position() - rig.HeadPosition(), fromHead), 1e-3F) << "it stays where it came";
            // What the head's camera draws in this frame: the board before it and nothing of the world.
            EXPECT_NEAR(Distance(panel.Position(), rig.HeadPosition()), 1.9F, 0.05F) << rigsBehindTheBoard;
            EXPECT_LT(Distance(blocker.Position(), rig.HeadPosition()), 0.1F) << rigsBehindTheBoard;
            EXPECT_FALSE(rig.Camera()->CullingMask().Contains(Layers::Environment())) << rigsBehindTheBoard;
        }
        return Settled() && ServerManager::Instance->InGame();
    };
    ASSERT_TRUE(StepUntil(eachFrame, 60));
    EXPECT_EQ(rigsBehindTheBoard, 2) << "the single-player rig and the networked one";
}

TEST_F(HallSessionsTest, TheRoomBoardTicksTheKindOfRoomThePlayerIsInWhateverWasChosenBefore) {
    const auto isOn = [](const char* toggle) { return Find(toggle).GetComponent<Toggle>()->IsOn(); };
    // The choice before each session, the room that the session is in, and the toggle that then shows it.
    const struct {
        const char* chosen;
        std::optional<std::string> room;
        bool isPublic;
        const char* shown;
    } sessions[] = {{"JoinPrivate", std::nullopt, false, "HostPrivate"},
                    {"HostPrivate", std::nullopt, true, "Public"},
                    {"Public", "000000", false, "JoinPrivate"}};
    // In each row the toggle chosen isn't the one to be shown, so a board that merely kept the
    // choice would fail. In the first, JoinPrivate is chosen but a private room without a name is
    // asked for, which must show HostPrivate.
    for (const auto& [chosen, room, isPublic, shown] : sessions) {
        Find(chosen).GetComponent<Toggle>()->SetIsOn(true);
        (void)Platform::Session::Connect({room, isPublic, std::nullopt, AreaType::SocialHubInterior});
        ASSERT_TRUE(StepUntil([] { return Settled() && ServerManager::Instance->InGame(); }, 60)) << shown;
        Step(30);
        for (const char* toggle : {"Public", "HostPrivate", "JoinPrivate"}) {
            // The view makes this compare the letters, where two bare pointers would compare
            // addresses.
            EXPECT_EQ(isOn(toggle), toggle == std::string_view(shown)) << toggle << " in the room of " << shown;
        }
    }
}

}  // namespace
}  // namespace orvex
