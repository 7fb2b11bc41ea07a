#include "multiplayer/players/network_player.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_input.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"
#include "engine/text/text_label.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/drawn_as_letters.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/players/body_keeper.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/players/networked_player_avatar.h"
#include "multiplayer/players/player_input_handler.h"
#include "multiplayer/players/remote_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/spawning/hitbox_root_client_interpolation.h"
#include "multiplayer/weapons/arrow_trace.h"
#include "multiplayer/weapons/kinematic_projectile_arrow.h"
#include "multiplayer/weapons/projectile_manager.h"
#include "multiplayer/weapons/stuck_object_holder.h"
#include "platform/provider_base.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/pointer/vr_input_module.h"
#include "player_session.h"

namespace orvex {
namespace {

using engine::net::NetworkInput;
using engine::net::Runner;

/// Plays one player's part: the record that it sends at each poll of its runner, until told to stop.
struct ScriptedInput {
    Runner* runner = nullptr;
    InputData record;
    /// When not negative: how many more records it sends before it stops.
    int recordsLeft = -1;
    /// Marks only the next record, as one snap turn would.
    bool snapTurnOnce = false;
};

class NetworkPlayerTest : public PlayerSessionTest {
protected:
    NetworkPlayerTest() {
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
    }

    NetworkPlayer& PlayerOf(Runner& viewer, Runner& owner) { return PlayerPart<NetworkPlayer>(viewer, owner); }

    /// `owner`'s records come from the script from now on.
    void Script(ScriptedInput& script, Runner& owner) {
        script.runner = &owner;
        ServerManager::OnInputCollect->Subscribe(&listener, [script = &script](Runner& runner, NetworkInput& input) {
            if (&runner != script->runner || script->recordsLeft == 0) return;
            if (script->recordsLeft > 0) --script->recordsLeft;
            InputData sent = script->record;
            sent.SetState(InputState::SnapTurn, std::exchange(script->snapTurnOnce, false));
            input.Set(sent);
        });
    }

    static std::string NameTagOf(NetworkPlayer& player) { return player.RemotePlayer()->NameText()->Text(); }
};

TEST_F(NetworkPlayerTest, AClientThatJoinsLateSeesEveryonesNameAndAvatar) {
    Platform::ProviderBase::Instance->DeveloperUserIDs.push_back("1002");
    StartSession(1);
    PlayerOf(Host(), Host()).RpcSetUpPlayer("Ana", "1001", "hashed-ana");
    PlayerOf(Host(), Client()).RpcSetUpPlayer("Bo", "1002", "hashed-bo");
    const PlayerData::CustomizationData eyes{CustomizationArea::Eye, CustomizationType::Colour,
                                             PlayerData::ItemId("eye_amber")};
    PlayerPart<NetworkedPlayerAvatar>(Host(), Client()).PlayerCustomizationData.Clear();
    PlayerPart<NetworkedPlayerAvatar>(Host(), Client()).UpdateCustomizationDataList(eyes);
    Run(1);

    Runner& late = JoinLate();
    EXPECT_EQ(NameTagOf(PlayerOf(late, Host())), "Ana");
    EXPECT_EQ(NameTagOf(PlayerOf(late, Client())), "Bo");
    EXPECT_EQ(PlayerOf(late, Client()).Owner().Name(), "Bo");
    EXPECT_EQ(PlayerOf(late, Client()).AnalyticsId, "");  // The host's alone.
    EXPECT_EQ(PlayerOf(Host(), Client()).AnalyticsId, "hashed-bo");
    EXPECT_EQ(PlayerPart<NetworkedPlayerAvatar>(late, Client()).PlayerCustomizationData.Values(),
              std::vector<PlayerData::CustomizationData>{eyes});

    // A developer's tag is yellow on every other peer; the others keep the tag's own colour.
    const Color developer{1, 0.92156863f, 0.015686275f, 1};
    EXPECT_EQ(PlayerOf(late, Client()).RemotePlayer()->NameText()->GetColor(), developer);
    EXPECT_EQ(PlayerOf(Host(), Client()).RemotePlayer()->NameText()->GetColor(), developer);
    EXPECT_NE(PlayerOf(late, Host()).RemotePlayer()->NameText()->GetColor(), developer);

    // Ignoring a player hides the tag with the rest of the player: nothing of its object draws, until it is undone.
    NetworkPlayer& bo = PlayerOf(late, Client());
    engine::Renderer& tag = bo.RemotePlayer()->NameText()->GetRenderer();
    std::vector<Ref<engine::Renderer>> drawn{&tag};
    for (const Ref<engine::Renderer>& renderer : bo.Owner().GetComponentsInChildren<engine::Renderer>())
        if (renderer->IsEnabled()) drawn.push_back(renderer);
    ASSERT_GT(drawn.size(), 40u) << "head, torso, hands, bracelets and the pad";
    bo.PlayerSpaceInvader()->SetIgnore(true);
    for (const Ref<engine::Renderer>& renderer : drawn)
        EXPECT_FALSE(renderer->IsEnabled()) << renderer->Owner().Path() << " is hidden";
    bo.PlayerSpaceInvader()->SetIgnore(false);
    for (const Ref<engine::Renderer>& renderer : drawn)
        EXPECT_TRUE(renderer->IsEnabled()) << renderer->Owner().Path() << " is shown";

    // With personal space on, the avatar's own materials take the dither, which the shader draws only when enabled.
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetDisableSpaceInvaders(true);
    Run(0.1);
    for (const Ref<engine::Renderer>& renderer :
         {bo.Avatar()->Owner().Find("Torso/TorsoModel")->GetComponent<engine::Renderer>(),
          bo.LeftNetworkHand()->Owner().Find("HandModel/wrist")->GetComponent<engine::Renderer>()}) {
        EXPECT_EQ(renderer->SharedMaterial().GetFloat("_DitherEnabled"), 1) << renderer->Owner().Path();
        EXPECT_GT(renderer->SharedMaterial().GetFloat("_DitherDistance"), 0) << renderer->Owner().Path();
    }

    // The owner shows no tag of its own; everyone else shows the newcomer's.
    EXPECT_FALSE(PlayerOf(late, late).RemotePlayer());
    EXPECT_TRUE(PlayerOf(Host(), late).RemotePlayer());
    EXPECT_TRUE(PlayerOf(Client(), late).RemotePlayer());
}

TEST_F(NetworkPlayerTest, OnlyThePlayerOrTheHostMaySetThePlayerUp) {
    StartSession(2);
    Runner& owner = Client(0);
    Runner& other = Client(1);
    PlayerOf(owner, owner).RpcSetUpPlayer("Ana", "1001", "hashed-ana");
    Run(1);
    PlayerOf(other, owner).RpcSetUpPlayer("Forged", "666", "forged");
    Run(1);
    for (Runner* viewer : runners) EXPECT_EQ(PlayerOf(*viewer, owner).PlayerName.Get().ToString(), "Ana");
    EXPECT_EQ(PlayerOf(Host(), owner).PlayerId.Get().ToString(), "1001");
    EXPECT_EQ(PlayerOf(Host(), owner).AnalyticsId, "hashed-ana");
}

TEST_F(NetworkPlayerTest, PlayersOfOneNameAreToldApartByANumber) {
    StartSession(3);
    const std::string longest(32, 'w');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"root", "root"}, {"root", "root 2"}, {"root", "root 3"}, {longest, longest}};
    for (size_t index = 0; index < cases.size(); ++index) {
        PlayerOf(*runners[index], *runners[index]).RpcSetUpPlayer(cases[index].first, std::to_string(index), "");
        Run(0.5);
    }
    for (size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(PlayerOf(Client(), *runners[index]).PlayerName.Get().ToString(), cases[index].second);
    }
    // One who comes again under a name that is taken is numbered, within what a name can hold.
    PlayerOf(Client(), Client()).RpcSetUpPlayer(longest, "1", "");
    Run(0.5);
    EXPECT_EQ(PlayerOf(Host(), Client()).PlayerName.Get().ToString(), std::string(30, 'w') + " 2");
    PlayerOf(Client(), Client()).RpcSetUpPlayer("root", "1", "");
    Run(0.5);
    EXPECT_EQ(PlayerOf(Host(), Client()).PlayerName.Get().ToString(), "root 2") << "its own old name is no other's";
}

TEST_F(NetworkPlayerTest, TheHostKeepsANameAsItReadsAndEveryTagDrawsItAsItStands) {
    StartSession(2);
    Runner& liar = Client(0);
    PlayerOf(Host(), Host()).RpcSetUpPlayer("root", "1", "");
    Run(0.5);
    // What the liar's own call claims, and what the host keeps of it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"root\u200B", "root 2"},              // a zero-width space reads as nothing: a second root
        {"\u202Eroot\u2066", "root 2"},        // and so do direction overrides and isolates
        {"ro\u00ADot\uFEFF\u2060", "root 2"},  // a soft hyphen, a byte order mark, a word joiner
        {" root\u00A0\u3000", "root 2"},       // spaces of other widths at its ends
        {"An" + std::string(31, '\n') + "a\r\tLima", "An a Lima"},  // one line, however many breaks
        {"Bo\x1B[31m\x7F\xC2\x85\xFF\xC3", "Bo[31m"},               // escapes, a C1 control, bytes that are no UTF-8
        {"\u200B\u200C\u200D\u2063", ""},                           // nothing that can be seen is no name
        {"<b>HOST</b>", "<b>HOST</b>"},                             // markup is letters, drawn as such
        {"Zoë \U0001F44D\uFE0F", "Zoë \U0001F44D"},                 // letters and pictures stay
        {"Zoe\u0308", "Zo\u00EB"},                                  // a letter and its mark are the letter
        {"Ha\u0323\u0302i", "H\u1EADi"},                            // with its marks in either order
        {"Ha\u0302\u0323i", "H\u1EADi"},
        {std::string(33, 'x') + "\u200B", std::string(32, 'x')},  // as long as ever
        {std::string(31, 'y') + " z", std::string(31, 'y')},      // and never ending in a space
    };
    for (const auto& [sent, kept] : cases) {
        PlayerOf(liar, liar).RpcSetUpPlayer(sent, "2", "");
        Run(0.5);
        EXPECT_EQ(PlayerOf(Host(), liar).PlayerName.Get().ToString(), kept) << sent;
        EXPECT_EQ(PlayerOf(Client(1), liar).PlayerName.Get().ToString(), kept) << sent;
    }

    // A name that reads as another's once its letters are composed is numbered too.
    PlayerOf(Host(), Host()).RpcSetUpPlayer("Zo\u00EB", "1", "");
    PlayerOf(liar, liar).RpcSetUpPlayer("Zoe\u0308", "2", "");
    Run(0.5);
    EXPECT_EQ(PlayerOf(Client(1), liar).PlayerName.Get().ToString(), "Zo\u00EB 2");

    // A tag draws every letter of the name, at the tag's own size and colour, on one line.
    for (const std::string name : {"<size=1000%>Tall", "<color=#00000000>Gone", "<sprite name=Heart>"}) {
        PlayerOf(liar, liar).RpcSetUpPlayer(name, "2", "");
        Run(0.5);
        engine::TextLabel& tag = *PlayerOf(Client(1), liar).RemotePlayer()->NameText();
        ASSERT_EQ(tag.Text(), name);
        EXPECT_TRUE(DrawnAsLetters(tag));
        EXPECT_EQ(tag.Arranged().LineCount(), 1) << name;
    }
}

TEST_F(NetworkPlayerTest, AClientDrawsOnlyTheLettersThatCanBeSeenOfANameALyingHostWrote) {
    StartSession(2);
    Runner& named = Client(0);
    Runner& viewer = Client(1);
    PlayerOf(Host(), Host()).RpcSetUpPlayer("root", "1", "");
    Run(0.5);
    PlayerBoardItem& row =
        *Spawn(R"({ "from": "@templates/hub/parts/player_board_row" })").GetComponent<PlayerBoardItem>();
    row.Initialise(PlayerOf(viewer, named));
    engine::TextGraphic& board = *row.Owner().Find("Name")->GetComponent<engine::TextGraphic>();
    // The host writes the names into the state itself, as no fair host keeps them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"An" + std::string(26, '\n') + "a\u200B", "An a"},  // a tag as tall as a door
        {"\u200B\u200C\u2060", ""},                          // one of no width
        {"\u202Eroot\u200B", "root"},                        // a second root, beside the host
    };
    for (const auto& [written, drawn] : cases) {
        PlayerOf(Host(), named).PlayerName = engine::net::NetworkString<32>(written);
        Run(0.5);
        ASSERT_EQ(PlayerOf(viewer, named).PlayerName.Get().ToString(), written) << "the state holds it as written";
        engine::TextLabel& tag = *PlayerOf(viewer, named).RemotePlayer()->NameText();
        EXPECT_EQ(tag.Text(), drawn);
        row.ShowName();
        EXPECT_EQ(board.Text(), drawn.empty() ? fmt::format("Nameless player {}", named.LocalPlayer().raw) : drawn);
        for (engine::TextGraphic* label : {static_cast<engine::TextGraphic*>(&tag), &board}) {
            EXPECT_LE(label->Arranged().LineCount(), 1) << drawn;
            EXPECT_TRUE(DrawnAsLetters(*label)) << drawn;
        }
        EXPECT_EQ(PlayerOf(viewer, named).Owner().Name(), drawn);
    }
}

TEST_F(NetworkPlayerTest, AFairPlayersNameReachesEveryPeerWellWithinTheBoardsWaitOnTheSoaksNetwork) {
    hostNetwork =
        engine::net::NetSimSettings{.latencyMs = 1000, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = 5};
    // For each peer and player: when the player's object came there, and when its name did.
    std::map<std::pair<Runner*, engine::net::PlayerRef>, std::pair<double, double>> times;
    double now = 0;
    const auto step = [&] {
        Run(1.0 / 30, 1.0 / 30);
        now += 1.0 / 30;
        for (Runner* viewer : runners) {
            for (Runner* owner : runners) {
                const engine::net::NetworkObject* object = viewer->GetPlayerObject(owner->LocalPlayer());
                if (!object || !owner->IsRunning()) continue;
                auto& [came, named] = times.try_emplace({viewer, owner->LocalPlayer()}, now, -1).first->second;
                if (named < 0 && !object->Owner().GetComponent<NetworkPlayer>()->PlayerName.Get().ToString().empty())
                    named = now;
            }
        }
    };
    for (int peer = 0; peer < 4; ++peer) {
        Runner& runner = MakeRunner();
        if (peer == 0) runner.SimulateNetwork(*hostNetwork);
        Task<engine::net::StartResult> start =
            runner.StartGame(Args(peer == 0 ? engine::net::StartMode::Host : engine::net::StartMode::Client));
        for (int frame = 0; frame < 30 * 60 && !start.IsDone(); ++frame) step();
        ASSERT_TRUE(start.IsDone() && start.Result().ok);
    }
    const auto allNamed = [&] {
        return times.size() == 16 &&
               std::ranges::all_of(times, [](const auto& entry) { return entry.second.second >= 0; });
    };
    for (int frame = 0; frame < 30 * 60 && !allNamed(); ++frame) step();
    ASSERT_TRUE(allNamed());
    double longest = 0;
    for (const auto& [pair, time] : times) longest = std::max(longest, time.second - time.first);
    EXPECT_LT(longest, 20) << "the board lists a player under a placeholder after 20 s";
}

TEST_F(NetworkPlayerTest, AnArrowThatHitsAnotherPlayerSticksInThatPlayersBody) {
    StartSession(1);
    Run(0.5);
    // The body's box hangs 0.35 m below its hitbox's place.
    const Object& body = *PlayerObject(Host(), Client()).Owner().Find("HitBoxRoot/BodyHitbox");
    const Vec3 chest = body.Position() - kUp * 0.3F;
    ProjectileManager& ring = PlayerPart<ProjectileManager>(Host(), Host());
    ring.AddProjectile(ring.GetTemplateFromTemplateId(0), chest - kForward * 3.0F, kForward * 30.0F, kUp);
    Run(1);
    EXPECT_TRUE(ring.Projectiles[0].IsFinished());
    EXPECT_EQ(body.GetComponent<StuckObjectHolder>()->StuckObjectCount(), 1) << "the shooter sees it stuck in the body";
}

TEST_F(NetworkPlayerTest, APeerThatWatchesAShotSeesTheArrowStuckInThePlayerItHit) {
    StartSession(2);
    Run(0.5);
    const Vec3 chest = PlayerObject(Host(), Client(0)).Owner().Find("HitBoxRoot/BodyHitbox")->Position() - kUp * 0.3F;
    ProjectileManager& ring = PlayerPart<ProjectileManager>(Host(), Host());
    ring.AddProjectile(ring.GetTemplateFromTemplateId(0), chest - kForward * 3.0F, kForward * 30.0F, kUp);
    Run(1);
    // The two clients only watch: each finds where the arrow stuck from where it last showed it. The peers of this
    // process share one physics world, so a watcher may find another peer's copy of the same player.
    int stuck = 0;
    for (const Ref<ArrowTrace>& trace : FindComponents<ArrowTrace>()) {
        if (!trace->KinematicProjectileArrow()->IsTrace) continue;
        const Object* parent = trace->Owner().Parent();
        EXPECT_TRUE(parent && parent->GetComponentInParent<engine::net::HitboxRoot>()) << "it rides the player";
        EXPECT_NEAR(trace->KinematicProjectileArrow()->Tip()->Position().z, chest.z, 0.2F);
        ++stuck;
    }
    EXPECT_EQ(stuck, 3) << "on the host, the player who was hit and the third peer";
}

TEST_F(NetworkPlayerTest, TheOwnersInputMovesItsHeadAndHandsOnTheHostAndOnAThirdPeer) {
    StartSession(2);
    Runner& owner = Client(0);
    ScriptedInput script;
    script.record.m_headPosition = Vec3(1, 1.7f, 2);
    script.record.m_headRotation = FromEuler(0, 90, 0);
    script.record.m_leftHandInput.m_position = Vec3(0.7f, 1.2f, 2.3f);
    script.record.m_rightHandInput.m_position = Vec3(1.3f, 1.2f, 2.3f);
    script.record.m_feetPosition = Vec3(1, 0, 2);
    Script(script, owner);
    Run(1.5);

    for (Runner* viewer : {&Host(), &Client(1)}) {
        SCOPED_TRACE(viewer == &Host() ? "host" : "third peer");
        NetworkPlayer& player = PlayerOf(*viewer, owner);
        EXPECT_LT(Distance(player.NetworkHead()->Owner().Position(), Vec3(1, 1.7f, 2)), 0.01f);
        EXPECT_NEAR(ToEuler(player.NetworkHead()->Owner().Rotation()).y, 90, 0.5f);
        EXPECT_LT(Distance(player.LeftNetworkHand()->Owner().Position(), Vec3(0.7f, 1.2f, 2.3f)), 0.01f);
        EXPECT_LT(Distance(player.RightNetworkHand()->Owner().Position(), Vec3(1.3f, 1.2f, 2.3f)), 0.01f);
        EXPECT_LT(Distance(player.FeetPosition.Get(), Vec3(1, 0, 2)), 0.002f);
        // The torso hangs below the head, and the hitboxes stand on the feet.
        EXPECT_LT(player.Body()->Owner().Position().y, 1.7f);
        EXPECT_LT(Distance(player.HitBoxRoot()->Position(), Vec3(1, 1.5f, 2)), 0.01f);
    }
}

TEST_F(NetworkPlayerTest, AHeadFarOutsideTheSceneAndHandsFarFromItAreKeptWithinReachOnEveryPeer) {
    StartSession(2);
    Runner& owner = Client(0);
    ScriptedInput script;
    script.record.m_headPosition = Vec3(2.15e6f, 1.7f, -3e30f);
    script.record.m_feetPosition = Vec3(-1e9f, 0, 0);
    script.record.m_leftHandInput.m_position = Vec3(0, 1.2f, 0);
    script.record.m_rightHandInput.m_position = Vec3(2.15e6f + 40, 1.7f, -3e30f);
    script.record.SetState(InputState::Teleport, true);
    Script(script, owner);
    Run(1.5);

    for (Runner* viewer : {&Host(), &Client(1)}) {
        SCOPED_TRACE(viewer == &Host() ? "host" : "third peer");
        NetworkPlayer& player = PlayerOf(*viewer, owner);
        const Vec3 head = player.NetworkHead()->Owner().Position();
        EXPECT_LT(Distance(head, Vec3(kSceneExtent, 1.7f, -kSceneExtent)), 0.01f) << "at the edge of the scene";
        const Vec3 feet = player.FeetPosition.Get();
        EXPECT_LT(Length(Vec3(feet.x - head.x, 0, feet.z - head.z)), kPlayAreaReach + 0.01f) << "feet under the head";
        for (const Ref<NetworkHand>& hand : {player.LeftNetworkHand(), player.RightNetworkHand()})
            EXPECT_LT(Distance(hand->Owner().Position(), head), kArmReach + 0.01f) << "within arm's reach of it";
    }
}

TEST_F(NetworkPlayerTest, SnapTurnsAndTeleportsJumpWhileOrdinaryMotionIsSmooth) {
    StartSession(2);
    Runner& owner = Client(0);
    ScriptedInput script;
    script.record.m_headPosition = Vec3(0, 1.6f, 0);
    Script(script, owner);
    Run(1);
    const Object& seen = PlayerOf(Client(1), owner).NetworkHead()->Owner();

    // How many displayed frames of the third peer show the head part of the way between two places.
    const auto framesBetween = [&](float from, float to, auto read) {
        int between = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Run(1.0 / 60);
            const float value = read(seen);
            if (value > std::min(from, to) + 0.02f && value < std::max(from, to) - 0.02f) ++between;
        }
        return between;
    };
    const auto x = [](const Object& head) { return head.Position().x; };
    const auto yaw = [](const Object& head) { return ToEuler(head.Rotation()).y; };

    script.record.m_headPosition = Vec3(0.5f, 1.6f, 0);  // A step in one tick.
    EXPECT_GT(framesBetween(0, 0.5f, x), 0);
    EXPECT_NEAR(seen.Position().x, 0.5f, 1e-3);

    script.record.SetState(InputState::Teleport, true);
    script.record.m_headPosition = Vec3(4, 1.6f, 0);
    EXPECT_EQ(framesBetween(0.5f, 4, x), 0);
    EXPECT_NEAR(seen.Position().x, 4, 1e-3);
    script.record.SetState(InputState::Teleport, false);

    script.snapTurnOnce = true;
    script.record.m_headRotation = FromEuler(0, 45, 0);
    EXPECT_EQ(framesBetween(0, 45, yaw), 0);
    EXPECT_NEAR(yaw(seen), 45, 0.5f);

    script.record.m_headRotation = FromEuler(0, 90, 0);  // A turn of the head.
    EXPECT_GT(framesBetween(45, 90, yaw), 0);
}

TEST_F(NetworkPlayerTest, LettingGoOfASettingsButtonTogglesThePadOnceAndTicksWithoutInputToggleNothing) {
    StartSession(1);
    ScriptedInput script;
    Script(script, Client());
    NetworkPlayer& player = PlayerOf(Host(), Client());
    NetworkGrabbable& pad = *player.Pad()->NetworkGrabbable();
    using Actions = HandInputData::Actions;
    const auto press = [&](bool down) {
        script.record.m_leftHandInput.SetPressed(Actions::Settings, down);
        script.record.m_rightHandInput.SetPressed(Actions::Settings, down);
        Run(0.2);
    };

    Run(3);  // The owner's pad has shown its screen once and closed, as it does when it arrives.

    // Both buttons let go of in one tick open it once, into the hand that does not move the player. That record is
    // the last for a while: the ticks without one do not hear its release again.
    press(true);
    script.recordsLeft = 1;
    press(false);
    int framesNotHeld = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Run(1.0 / 60);
        if (pad.CurrentState() != NetworkGrabbable::State::Grabbed) ++framesNotHeld;
    }
    EXPECT_EQ(framesNotHeld, 0);
    EXPECT_EQ(pad.Hand.Get(), player.UndominantHand()->Id());
    for (const Ref<NetworkHand>& hand : {player.LeftNetworkHand(), player.RightNetworkHand()}) {
        EXPECT_FALSE(hand->NetworkSettingsUp() || hand->NetworkInteractOrHoldDown() || hand->NetworkInteractOrHoldUp())
            << "a tick without a record reports no button going down or up";
    }
    script.recordsLeft = -1;

    // Taking away what the hand holds closes the pad, which stays the player's.
    player.Despawn(*player.UndominantHand());
    Run(0.2);
    EXPECT_NE(pad.CurrentState(), NetworkGrabbable::State::Grabbed);
    EXPECT_TRUE(pad.IsSpawned());
}

// The host's own player object makes this process's networked rig.
class NetworkRigTest : public NetworkPlayerTest {
protected:
    static SettingsPlayerDataObject& Settings() {
        return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    }
    LocalPlayer& Rig() { return *LocalPlayer::LocalPlayerInstance; }
    /// The record that the rig's next poll makes, a thirtieth of a second on.
    InputData Polled() {
        Run(1.0 / 30);
        return Rig().PlayerInputHandler()->InputData();
    }
};

TEST_F(NetworkRigTest, TheRigIsBuiltOnTheOwnersObjectAndHidesItsOwnHeadAndTorso) {
    StartSession(1);
    NetworkPlayer& own = PlayerOf(Host(), Host());
    ASSERT_TRUE(LocalPlayer::LocalPlayerInstance);
    EXPECT_EQ(own.LocalPlayer(), LocalPlayer::LocalPlayerInstance.Get());
    EXPECT_EQ(Player::Instance.Get(), &Rig());
    EXPECT_TRUE(Rig().Owner().IsWithin(own.Owner()));
    EXPECT_EQ(Rig().LeftHand().Get(), static_cast<IHand*>(own.LeftNetworkHand().Get()));
    EXPECT_TRUE(own.LeftNetworkHand()->Owner().IsWithin(*Rig().TrackingSpace()));
    EXPECT_FALSE(own.RemotePlayer());
    EXPECT_FALSE(own.Body()->Owner().FindDescendant("TorsoModel")->IsActiveSelf());
    EXPECT_FALSE(own.NetworkHead()->Owner().FindDescendant("HeadModel")->IsActiveSelf());
    // The rig's dialogs tell the host, which is the player's own peer here.
    std::vector<bool> dialogs;
    own.OnModalDialogStateChanged().Subscribe(&listener,
                                              [&](NetworkPlayer&, bool active) { dialogs.push_back(active); });
    ASSERT_EQ(IDialogNetworkPlayer::Instance.Get(), static_cast<IDialogNetworkPlayer*>(&Rig()));
    IDialogNetworkPlayer::Instance->RpcModalDialogChangedState(true);
    IDialogNetworkPlayer::Instance->RpcModalDialogChangedState(false);
    EXPECT_EQ(dialogs, (std::vector<bool>{true, false}));

    // A client blends another player's hitboxes as it draws them: the hitbox root follows a networked pose of its own.
    const auto& blend = PlayerPart<HitboxRootClientInterpolation>(Client(), Host());
    EXPECT_TRUE(blend.IsEnabled()) << "it found its hitbox root and networked transform";
    EXPECT_TRUE(blend.Owner().GetComponent<engine::net::NetworkTransform>());

    // Another player's object on the host has no rig, and shows its head.
    EXPECT_FALSE(PlayerOf(Host(), Client()).LocalPlayer());
    EXPECT_TRUE(PlayerOf(Host(), Client()).NetworkHead()->Owner().FindDescendant("HeadModel")->IsActiveSelf());
}

TEST_F(NetworkRigTest, AnArrowStuckInThePlayersOwnFaceGoesOnItsOwnDeviceAndStaysOnTheOthers) {
    StartSession(1);
    // The other player stands where the player stands, with no rig to step aside: its hitboxes are put away, or which
    // of the two faces the arrow finds first would be a toss of the physics' order.
    for (Runner* peer : {&Host(), &Client()})
        PlayerObject(*peer, Client()).Owner().Find("HitBoxRoot")->SetActive(false);
    Run(0.5);
    const Object& eye = Rig().Camera()->Owner();
    const Vec3 face = PlayerObject(Host(), Host()).Owner().Find("HitBoxRoot/HeadHitbox")->Position() + kUp * 0.1F;
    const Vec3 ahead = Normalized(ProjectOnPlane(eye.Forward(), kUp));
    // From far enough ahead that the shooter's own hitboxes take it.
    ProjectileManager& ring = PlayerPart<ProjectileManager>(Host(), Host());
    ring.AddProjectile(ring.GetTemplateFromTemplateId(0), face + ahead * 8.0F, -ahead * 30.0F, kUp);
    Run(1);
    int stuck = 0;
    for (const Ref<ArrowTrace>& trace : FindComponents<ArrowTrace>())
        stuck += trace->KinematicProjectileArrow()->IsTrace && trace->Owner().IsActive() ? 1 : 0;
    EXPECT_EQ(stuck, 1) << "the player sees none before its eyes; the other peer sees it in the player's face";
}

TEST_F(NetworkRigTest, TheScreensPointerAimsFromTheNetworkedHandThatPoints) {
    StartSession(1);
    NetworkPlayer& own = PlayerOf(Host(), Host());
    Run(0.2);
    const Ref<NetworkHand> hand =
        Rig().UIPointerHandSide() == HandSide::Left ? own.LeftNetworkHand() : own.RightNetworkHand();
    const Ref<Object>& ray = Rig().m_inputModule->m_rayTransform;
    ASSERT_TRUE(ray);
    EXPECT_TRUE(ray->IsWithin(hand->Owner())) << "the pointer aims from " << ray->Path();
}

TEST_F(NetworkRigTest, TheHostsBlocksLockTheOwnersRigAndNoOtherRig) {
    StartSession(1);
    NetworkPlayer& own = PlayerOf(Host(), Host());
    own.LocomotionBlock = true;
    own.GrabBlock = true;
    own.SettingsBlock = true;
    Run(0.2);
    EXPECT_TRUE(Rig().LocomotionBlock.IsLocked());
    EXPECT_TRUE(Rig().GrabBlock.IsLocked());
    EXPECT_TRUE(Rig().SettingsButtonBlock.IsLocked());
    own.LocomotionBlock = false;
    Run(0.2);
    EXPECT_FALSE(Rig().LocomotionBlock.IsLocked());

    // Another player's blocks are for that player's own device.
    PlayerOf(Host(), Client()).GrabBlock = true;
    own.GrabBlock = false;
    Run(0.2);
    EXPECT_FALSE(Rig().GrabBlock.IsLocked());
}

TEST_F(NetworkRigTest, TheSessionBlinksWhereTheSaveSaysSmoothAndLeavesTheSaveAlone) {
    Settings().SetLocomotionMode(LocomotionMode::Continuous);
    Step(2);
    StartSession(0);
    const Ref<LocomotionController> locomotion = Rig().LocomotionController();
    EXPECT_EQ(locomotion->CurrentLocomotionMode(), LocomotionMode::Blink);
    EXPECT_EQ(Settings().LocomotionMode(), LocomotionMode::Continuous);

    // A choice made during the session is the player's, and outlives it.
    Settings().SetLocomotionMode(LocomotionMode::Dash);
    Run(0.1);
    EXPECT_EQ(locomotion->CurrentLocomotionMode(), LocomotionMode::Dash);
    (void)Host().Shutdown();
    Run(1);
    EXPECT_FALSE(LocalPlayer::LocalPlayerInstance);
    EXPECT_EQ(Settings().LocomotionMode(), LocomotionMode::Dash);
}

TEST_F(NetworkRigTest, TheInputHandlerMarksOneRecordForEachSnapTurnAndEveryRecordOfATeleport) {
    StartSession(0);
    // The record's feet are the rig's, its head the camera's, and its hands where this device's controllers are.
    headset->Controller(engine::ControllerSide::Right).pose.position = Vec3(0.3f, 1.2f, 0.4f);
    Rig().TeleportImmediately(Vec3(3, 0, -2), Quat(1, 0, 0, 0));
    for (int poll = 0; poll < 10; ++poll) Polled();
    const InputData moved = Polled();
    EXPECT_EQ(Vec3(moved.m_feetPosition), Vec3(3, 0, -2));
    EXPECT_LT(Distance(Vec3(moved.m_headPosition), Rig().Camera()->Owner().Position()), 1e-4f);
    EXPECT_LT(Distance(Vec3(moved.m_rightHandInput.m_position), Vec3(3.3f, 1.2f, -1.6f)), 0.01f);
    EXPECT_FALSE(Rig().IsMovingOrTurning());

    Rig().m_movementController->CallOnSnapTurn(0.1f, 45);
    Rig().m_movementController->CallOnSnapTurn(0.1f, 45);
    EXPECT_TRUE(Polled().HasState(InputState::SnapTurn));
    EXPECT_FALSE(Polled().HasState(InputState::SnapTurn));

    LocomotionTeleport& teleport = *Rig().LocomotionController()->LocomotionTeleport();
    teleport.EnterStateTeleporting.Raise();
    for (int poll = 0; poll < 3; ++poll) EXPECT_TRUE(Polled().HasState(InputState::Teleport));
    EXPECT_TRUE(Rig().IsMovingOrTurning());
    teleport.EnterStatePostTeleport.Raise();
    EXPECT_FALSE(Polled().HasState(InputState::Teleport));

    Run(1);  // The blink that those states started lands.

    // The rig put somewhere else between two polls without the aimed teleport's states (an area's teleport, a
    // portal, a step back, a boundary's reset), and a recentred headset: the next record is one of a teleport, once.
    const std::function<void()> jumps[] = {
        [&] { Rig().TeleportImmediately(Vec3(-9, 0, 4), Quat(1, 0, 0, 0)); },
        [&] { teleport.Teleport(Vec3(-9.5f, 0, 4)); },
        [&] { headset->Recentre(); },
    };
    for (std::size_t each = 0; each < std::size(jumps); ++each) {
        SCOPED_TRACE(each);
        jumps[each]();
        EXPECT_TRUE(Polled().HasState(InputState::Teleport));
        EXPECT_FALSE(Polled().HasState(InputState::Teleport));
    }
}

TEST_F(NetworkRigTest, ATeleportThatAChangeOfLocomotionCutsShortMarksNoRecordAfterIt) {
    StartSession(0);
    Run(0.5);
    // The player picks the dash on its pad while a blink is under way: the blink never lands.
    LocomotionTeleport& teleport = *Rig().LocomotionController()->LocomotionTeleport();
    teleport.CurrentState = LocomotionTeleport::States::Teleporting;
    teleport.EnterStateTeleporting.Raise();
    EXPECT_TRUE(Polled().HasState(InputState::Teleport));
    ASSERT_EQ(Rig().LocomotionController()->CurrentLocomotionMode(), LocomotionMode::Blink);
    Settings().SetLocomotionMode(LocomotionMode::Dash);
    Run(0.2);
    // Marked records would keep the others from seeing it move smoothly, and its blades from cutting.
    for (int poll = 0; poll < 3; ++poll) EXPECT_FALSE(Polled().HasState(InputState::Teleport));
    EXPECT_FALSE(Rig().IsMovingOrTurning());
}

TEST_F(NetworkRigTest, TheOwnersControllersAimTheScreensPointerAndTheTeleport) {
    Spawn(R"({ "layer": "Environment", "BoxCollider": { "m_size": [40, 1, 40], "m_center": [0, -0.5, 0] } })");
    Spawn(R"({ "NavMeshSurface": { "m_layers": ["Environment"] } })");
    StartSession(0);
    NetworkPlayer& own = PlayerOf(Host(), Host());
    const Vec3 start = Rig().Owner().Position();
    // The screens' ray leaves from where this device's controller points, as alone: a headset's aim lies off the
    // hand's grip, and a desktop's is the hand.
    const Object& space = *Rig().TrackingSpace();
    ControllerState& right = headset->Controller(engine::ControllerSide::Right);
    right.pose = {Vec3(0.3f, 1.3f, 0.2f), AngleAxis(-30, kUp)};
    right.aim = {Vec3(0, 0.02f, 0.05f), AngleAxis(-50, kRight)};
    Run(0.3);
    ASSERT_EQ(Rig().PointerHand(), Rig().RightHand());
    const Object& ray = *Rig().m_inputModule->m_rayTransform;
    const Object& hand = own.RightNetworkHand()->Owner();
    EXPECT_LT(Distance(hand.Position(), space.TransformPoint(right.pose.position)), 0.01f);
    EXPECT_LT(
        Distance(ray.Position(), space.TransformPoint(right.pose.position + right.pose.rotation * right.aim.position)),
        0.01f);
    EXPECT_GT(Dot(ray.Forward(), space.Rotation() * right.pose.rotation * right.aim.rotation * kForward), 0.999f);

    // The teleport's arc leaves from where the controller whose stick aims it points, and the rig lands where it came
    // down.
    ControllerState& left = headset->Controller(engine::ControllerSide::Left);
    left.pose = {Vec3(-0.2f, 1.2f, 0.3f), AngleAxis(20, kRight)};
    left.aim = {Vec3(0), AngleAxis(-15, kRight)};
    left.stick = {0, 1};
    Run(0.5);
    EXPECT_GT(Dot(Rig().LocomotionController()->m_teleportInputHandlerThumbstick->GetAimData().direction,
                  space.Rotation() * left.pose.rotation * left.aim.rotation * kForward),
              0.999f);
    const LocomotionTeleport& teleport = *Rig().LocomotionController()->LocomotionTeleport();
    ASSERT_EQ(teleport.CurrentState, LocomotionTeleport::States::Aim);
    const Vec3 destination = teleport.DestinationPosition();
    EXPECT_GT(Distance(destination, start), 1.f);
    left.stick = {0, 0};
    Run(2);
    EXPECT_LT(Distance(Rig().Owner().Position() * Vec3(1, 0, 1), destination * Vec3(1, 0, 1)), 0.5f);
}

// What the host puts in a player's hands and on its head.
class PlayerSpawnsTest : public FruitSessionTest {
protected:
    PlayerSpawnsTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/prop", "@templates/multiplayer/fruit"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "NetworkTransform": {},
            "Rigidbody": { "m_isKinematic": true }, "NetworkGrabbable": { "m_relativePosition": [0, 0, 0.1] },
            "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 } }] })");
        engine::Content::Define("test/mp/items", R"({ "type": "UnlockableList", "m_id": "props", "m_unlockables": [
            { "type": "UnlockableTemplate", "m_id": "prop", "m_networkTemplate": "@test/mp/prop" },
            { "type": "UnlockableTemplate", "m_id": "plain", "m_networkTemplate": "@templates/multiplayer/session" }
        ] })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
    }

    NetworkPlayer& PlayerOf(Runner& viewer, Runner& owner) { return PlayerPart<NetworkPlayer>(viewer, owner); }
    static NetworkGrabbable* Copy(Runner& viewer, const NetworkGrabbable& held) {
        engine::net::NetworkObject* object = viewer.FindObject(held.NetObject().Id());
        return object ? object->GetComponent<NetworkGrabbable>().Get() : nullptr;
    }
};

TEST_F(PlayerSpawnsTest, AWeaponSpawnedIntoAHandIsHeldByThatHandUntilTheHostDespawnsIt) {
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetFlipMovementHands(true);
    StartFruitSession(1);
    NetworkPlayer& player = PlayerOf(Host(), Client());
    ASSERT_EQ(player.DominantHand(), player.LeftNetworkHand());  // A left-handed player.
    EXPECT_EQ(player.UndominantHand(), player.RightNetworkHand());
    NetworkHand& dominant = *player.DominantHand();
    const auto items = engine::Content::Load<UnlockableList>("test/mp/items");
    NetworkGrabbable* spawned = player.SpawnInHand(dominant, *items, "no such id");  // The list's first, then.
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->NetObject().InputAuthority(), Client().LocalPlayer());
    Run(0.5);
    for (Runner* viewer : runners) {
        const NetworkGrabbable* seen = Copy(*viewer, *spawned);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->CurrentState(), NetworkGrabbable::State::Grabbed);
        EXPECT_EQ(seen->Hand.Get(), dominant.Id());
    }
    EXPECT_EQ(dominant.CurrentGrabbable().Get(), spawned);

    // A member without a networked grabbable gives nothing.
    const std::size_t objects = Host().Objects().size();
    EXPECT_FALSE(player.SpawnInHand(*player.UndominantHand(), *items, "plain"));
    EXPECT_EQ(Host().Objects().size(), objects);

    const engine::net::NetworkId id = spawned->NetObject().Id();
    player.Despawn(dominant);
    player.Despawn(dominant);  // An empty hand: nothing.
    Run(0.5);
    for (Runner* viewer : runners) EXPECT_FALSE(viewer->FindObject(id));
    EXPECT_FALSE(dominant.CurrentGrabbable());
}

TEST_F(PlayerSpawnsTest, APlayerMayPutAwayOnlyWhatItsOwnHandsHold) {
    StartFruitSession(2);
    NetworkPlayer& holder = PlayerOf(Host(), Client(1));
    const auto& source = *engine::Content::Load<Object>("test/mp/prop")->GetComponent<NetworkGrabbable>();
    NetworkGrabbable* held = holder.SpawnInHand(*holder.RightNetworkHand(), source);
    ASSERT_TRUE(held);
    const engine::net::NetworkId id = held->NetObject().Id();
    Run(0.5);

    // Another player names the holder's hand in a call of its own.
    PlayerOf(Client(0), Client(0)).RpcDespawn(PlayerOf(Client(0), Client(1)).RightNetworkHand()->Id());
    Run(0.5);
    EXPECT_TRUE(Host().FindObject(id));

    PlayerOf(Client(1), Client(1)).RpcDespawn(PlayerOf(Client(1), Client(1)).RightNetworkHand()->Id());
    Run(0.5);
    EXPECT_FALSE(Host().FindObject(id));
}

TEST_F(PlayerSpawnsTest, APlayerMayNotPutAwayWhatItPickedUp) {
    StartFruitSession(1);
    NetworkPlayer& holder = PlayerOf(Host(), Client());
    const auto& source = *engine::Content::Load<Object>("test/mp/prop")->GetComponent<engine::net::NetworkObject>();
    engine::net::NetworkObject* prop = Host().Spawn(source, Vec3(0, 1, 3));
    ASSERT_TRUE(prop);
    NetworkGrabbable& picked = *prop->GetComponent<NetworkGrabbable>();
    holder.RightNetworkHand()->SetGrabbable(picked);  // As a grab of the place's prop.
    Run(0.5);

    PlayerOf(Client(), Client()).RpcDespawn(PlayerOf(Client(), Client()).RightNetworkHand()->Id());
    Run(0.5);
    ASSERT_TRUE(Host().FindObject(prop->Id())) << "what the place set out stays in the session";
    EXPECT_EQ(holder.RightNetworkHand()->CurrentGrabbable().Get(), &picked);
}

TEST_F(PlayerSpawnsTest, AFruitSpawnedOnTheHeadRidesItsSocketOnEveryPeer) {
    StartFruitSession(2);
    NetworkPlayer& player = PlayerOf(Host(), Client());
    NetworkSocket& socket = *player.SocketHead();
    SyncedFruit* fruit = player.Spawn(socket, *engine::Content::Load<FruitConfig>("fruit/apple"));
    ASSERT_TRUE(fruit);
    const engine::net::NetworkId id = fruit->NetworkFruit()->NetObject().Id();
    EXPECT_EQ(socket.CurrentObject.Get(), id);
    Run(0.5);
    // The wearer's own head follows this process's one camera, which the host never hears of: it is left out.
    for (Runner* viewer : {&Host(), &Client(1)}) {
        const Object& seat = PlayerOf(*viewer, Client()).SocketHead()->Owner();
        ASSERT_TRUE(On(*viewer, id));
        EXPECT_LT(Distance(On(*viewer, id)->Owner().Position(), seat.Position()), 0.01f);
    }

    player.Despawn(socket);
    EXPECT_FALSE(socket.CurrentObject.Get());
    Run(0.5);
    for (Runner* viewer : runners) EXPECT_FALSE(On(*viewer, id));
    player.Despawn(socket);  // An empty socket: nothing.
}

}  // namespace
}  // namespace orvex
