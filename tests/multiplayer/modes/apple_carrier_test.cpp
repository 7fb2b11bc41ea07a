/*
 * Plays the apple game with real fruit, shields and bows, and checks what follows the apple from
 * head to head. PlayGame starts a host with some clients, spawns the arena on the host and runs
 * until play begins; a test then cuts the apple, raises a departure or sends the shot message, and
 * looks at the result. Rules and held items are read from the host's objects, while messages are
 * read from the arena copy of each runner, found by the network id of the host's mode. Networked
 * changes need a Run before the clients' copies can be expected to show them.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/drawn_as_letters.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/arena_mode.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/weapons/network_bow.h"
#include "multiplayer/weapons/network_shield.h"

namespace orvex {
namespace {

using engine::net::PlayerRef;
using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;

/// The arena's rules with the apple, the shield and the bows: a session with the fruit system.
class AppleCarrierTest : public FruitSessionTest {
protected:
    AppleCarrierTest() {
        // The content is defined before a session starts, because the arena and the player refer
        // to one another by these paths. Both message holders begin inactive, so a test that finds
        // one active knows that the game showed it.
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/fruit", "@test/arena/apples",
                            "@templates/multiplayer/weapons/shield", "@templates/multiplayer/weapons/bow_willow"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        engine::Content::Define("test/arena/apples", R"({ "name": "Arena", "NetworkObject": {},
            "AppleHeadGameMode": { "m_fruitConfig": "@fruit/apple", "m_shieldTemplate": "@templates/multiplayer/weapons/shield",
              "m_unlockableListBows": "@items/lists#bows", "m_playerTextHolder": "Shot", "m_playerTextName": "Shot/Name:TextPanelLabel",
              "m_cheatingMessageTextHolder": "Breach", "m_playerTextNameAppleGiven": "Breach/Name:TextPanelLabel",
              "m_playerOutOfBoundText": "Breach/Offence:TextPanelLabel", "m_playerOutOfBoundLocalizedString": "ARENA_OUT_OF_BOUNDS",
              "m_players": [ { "m_transform": "Slot0", "m_faction": "@config/factions#red" },
                             { "m_transform": "Slot1", "m_faction": "@config/factions#blue" },
                             { "m_transform": "Slot2", "m_faction": "@config/factions#red" } ] },
            "children": [ { "name": "Shot", "active": false, "children": [{ "from": "@templates/ui/label", "name": "Name" }] },
                          { "name": "Breach", "active": false, "children": [{ "from": "@templates/ui/label", "name": "Name" },
                                                                            { "from": "@templates/ui/label", "name": "Offence" }] },
                          { "name": "Slot0", "position": [0, 0, 6] }, { "name": "Slot1", "position": [2, 0, 6] },
                          { "name": "Slot2", "position": [4, 0, 6] } ] })");
        Spawn(R"({ "FactionsHolder": { "m_assets": ["@config/factions#red", "@config/factions#blue"] } })");
    }

    void PlayGame(int clients) {
        StartFruitSession(clients);
        mode = Host()
                   .Spawn(*engine::Content::Load<engine::net::NetworkObject>("test/arena/apples"))
                   ->Owner()
                   .GetComponent<AppleHeadGameMode>()
                   .Get();
        // Gives the spawned arena time to reach the clients before the game starts.
        Run(0.5);
        std::vector<PlayerRef> players;
        // The runners include the host, so PlayGame(2) fills all three slots.
        for (Runner* runner : runners) players.push_back(runner->LocalPlayer());
        mode->StartGame(players);
        // Steps a frame at a time for at most 12 seconds and stops as soon as the host's mode is
        // in play.
        for (int frame = 0; frame < 12 * 60 && mode->CurrentState.Get() != GameState::Playing; ++frame) Run(1.0 / 60);
        // A fatal assertion returns from the function it stands in, which is why this helper has
        // to return void.
        ASSERT_EQ(mode->CurrentState.Get(), GameState::Playing);
        // Lets the opening message, the apple and the held items settle on all runners.
        Run(0.5);
    }

    NetworkPlayer& HostsPlayer(PlayerRef player) {
        return *Host().GetPlayerObject(player)->Owner().GetComponent<NetworkPlayer>();
    }
    static NetworkGrabbable* Held(const NetworkPlayer& player) {
        // The hand reference can be empty, and then the player counts as holding nothing.
        const Ref<NetworkHand> hand = player.UndominantHand();
        return hand ? hand->CurrentGrabbable().Get() : nullptr;
    }

    AppleHeadGameMode* mode = nullptr;
};

TEST_F(AppleCarrierTest, TheCarrierWearsTheAppleAndHoldsTheShieldWhileTheOthersHoldBows) {
    PlayGame(2);
    // Kept as a plain copy, because the networked index moves on once the apple is cut.
    const int carrier = mode->ActivePlayerIndex;
    ASSERT_TRUE(mode->CurrentApple());
    EXPECT_EQ(FruitOn(Host()).size(), 1u);
    for (int slot = 0; slot < 3; ++slot) {
        NetworkGrabbable* held = Held(HostsPlayer(mode->ActivePlayers[slot].m_playerRef));
        ASSERT_TRUE(held) << slot;
        // Comparing with slot == carrier checks both ways: the carrier must have a shield, and a
        // shield in another hand fails too.
        EXPECT_EQ(static_cast<bool>(held->GetComponent<NetworkShield>()), slot == carrier) << slot;
        EXPECT_EQ(static_cast<bool>(held->GetComponent<NetworkBow>()), slot != carrier) << slot;
    }

    // A shot: the shooter takes the apple, a fresh one on the new head, and the shield.
    Run(1);
    // The cut is made for the first slot that does not carry the apple.
    const int shooter = carrier == 0 ? 1 : 0;
    mode->SliceCurrentApple();
    Run(0.5);
    const int now = mode->ActivePlayerIndex;
    EXPECT_EQ(now, shooter);
    ASSERT_TRUE(mode->CurrentApple());
    EXPECT_TRUE(Held(HostsPlayer(mode->ActivePlayers[now].m_playerRef))->GetComponent<NetworkShield>());
    EXPECT_TRUE(Held(HostsPlayer(mode->ActivePlayers[carrier].m_playerRef))->GetComponent<NetworkBow>());
}

TEST_F(AppleCarrierTest, PlayBeginsByTellingEveryoneWhoHasTheApple) {
    PlayGame(2);
    const PlayerRef carrier = mode->ActivePlayers[mode->ActivePlayerIndex].m_playerRef;
    for (Runner* runner : runners) {
        // Each runner has its own arena object, so the lookup goes by the network id that they
        // share.
        const Object& shot = *runner->FindObject(mode->NetObject().Id())->Owner().Find("Shot");
        EXPECT_TRUE(shot.IsActive());
        EXPECT_EQ(shot.Find("Name")->GetComponent<engine::TextGraphic>()->Text(),
                  HostsPlayer(carrier).PlayerName.Get().ToString());
    }
}

TEST_F(AppleCarrierTest, TheEndOfPlayTakesDownWhoHasTheAppleOnEveryDevice) {
    PlayGame(1);
    const int carrier = mode->ActivePlayerIndex;
    const PlayerRef carrierRef = mode->ActivePlayers[carrier].m_playerRef;
    // With one client there are two players, so whoever is not the carrier is the other.
    const PlayerRef other = carrierRef == Host().LocalPlayer() ? Client().LocalPlayer() : Host().LocalPlayer();
    mode->RpcAppleShot(carrierRef, other, false);  // as when a carrier left the arena
    Run(0.5);
    const auto messagesOn = [&](Runner& runner) {
        const Object& arena = runner.FindObject(mode->NetObject().Id())->Owner();
        return std::pair{arena.Find("Shot")->IsActive(), arena.Find("Breach")->IsActive()};
    };
    // Both messages must be up on both devices first, or finding them down later would prove
    // nothing. The first is still up from the start of play.
    for (Runner* runner : runners) ASSERT_EQ(messagesOn(*runner), std::pair(true, true));

    // The carrier passes the winning score.
    NetworkedGameMode::PlayerNetworkStruct slot = mode->ActivePlayers[carrier];
    // The game ends above 30 points, so 31 ends it at the next tick.
    slot.m_score = 31;
    mode->ActivePlayers.Set(carrier, slot);
    Run(0.5);
    for (Runner* runner : runners) {
        // Half a second is short enough that the mode is still in GameOver and has not moved on to
        // the scores.
        ASSERT_EQ(ModeOn(*runner).CurrentState.Get(), GameState::GameOver);
        EXPECT_EQ(messagesOn(*runner), std::pair(false, false)) << (runner == &Host() ? "host" : "client");
    }
}

TEST_F(AppleCarrierTest, TheMessagesDrawThePlayersNamesAsTheyStand) {
    PlayGame(1);
    const PlayerRef carrier = mode->ActivePlayers[mode->ActivePlayerIndex].m_playerRef;
    const PlayerRef shooter = carrier == Host().LocalPlayer() ? Client().LocalPlayer() : Host().LocalPlayer();
    // Both names carry rich text tags, which a label would act on if it took them as markup: a
    // huge size, a sprite, bold type.
    const std::string carrierName = "<size=1000%>Ana";
    const std::string shooterName = "<sprite name=Heart><b>Bo";
    HostsPlayer(carrier).RpcSetUpPlayer(carrierName, "1001", "");
    HostsPlayer(shooter).RpcSetUpPlayer(shooterName, "1002", "");
    // The names must be in place on the runners before the messages that quote them are sent.
    Run(0.5);
    // The last argument picks the message: true fills the Shot holder, false the Breach holder
    // with the name of the one who left.
    mode->RpcAppleShot(carrier, shooter, true);
    mode->RpcAppleShot(carrier, shooter, false);  // as when the carrier left the arena
    Run(0.5);

    for (Runner* runner : runners) {
        const Object& arena = runner->FindObject(mode->NetObject().Id())->Owner();
        // Naming std::pair on the first entry settles the element type for the braces that follow.
        for (const auto& [path, shown] : {std::pair{"Shot/Name", shooterName},
                                          {"Breach/Name", shooterName},
                                          {"Breach/Offence", carrierName + " left the arena: the apple goes to"}}) {
            engine::TextGraphic& label = *arena.Find(path)->GetComponent<engine::TextGraphic>();
            // The text must keep the tags as typed; the check after it makes sure that they are
            // drawn as letters. Stripping the tags would fail here, and obeying them would fail
            // there.
            ASSERT_EQ(label.Text(), shown) << path;
            EXPECT_TRUE(DrawnAsLetters(label)) << path;
        }
    }
}

TEST_F(AppleCarrierTest, ACarrierLeavingWithAFreshAppleHandsItOnAndTakesNoneAway) {
    PlayGame(2);
    const int carrier = mode->ActivePlayerIndex;
    // Noted before the departure, since the handover changes the slots and replaces the apple.
    const PlayerRef leaving = mode->ActivePlayers[carrier].m_playerRef;
    const engine::net::NetworkId apple = mode->CurrentApple()->NetworkFruit()->NetObject().Id();
    // At once: nobody's view has reached the apple's spawn yet, so a cut in the players' name would be refused.
    ServerManager::OnPlayerDisconnected->Raise(Host(), leaving);
    // No Run comes between the event and these checks, so the apple's removal and the choice of a
    // new carrier must happen within the event itself.
    EXPECT_FALSE(On(Host(), apple)) << "the departed head's apple goes";
    const NetworkGrabbable* left = Held(HostsPlayer(leaving));
    // An empty hand passes as well; a bow is what must not be there.
    EXPECT_FALSE(left && left->GetComponent<NetworkBow>()) << "nobody hands the departing player a bow";
    const int next = mode->ActivePlayerIndex;
    ASSERT_GE(next, 0);
    EXPECT_NE(next, carrier);
    EXPECT_EQ(mode->CurrentState.Get(), GameState::Playing);
    // The new apple and the shield are looked for only after this wait, unlike the removal above.
    Run(0.5);
    ASSERT_TRUE(mode->CurrentApple());
    // Exactly one fruit shows that the old apple went and that the handover made no second one.
    EXPECT_EQ(FruitOn(Host()).size(), 1u);
    EXPECT_TRUE(Held(HostsPlayer(mode->ActivePlayers[next].m_playerRef))->GetComponent<NetworkShield>());
}

}  // namespace
}  // namespace orvex
