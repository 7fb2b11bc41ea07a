#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/network_player.h"

namespace orvex {
namespace {

using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;

AppleHeadGameMode& ModeOn(Runner& runner) {
    for (engine::net::NetworkObject* object : runner.Objects()) {
        if (const Ref<AppleHeadGameMode> found = object->Owner().GetComponent<AppleHeadGameMode>()) return *found;
    }
    throw std::runtime_error("no mode");
}

/// The arena as the hall places it.
class ArenaContentTest : public PlayerSessionTest {
protected:
    ArenaContentTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/arena"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        place = &Spawn(R"({ "from": "@templates/hub/arena" })");
    }

    Object* place = nullptr;
};

TEST_F(ArenaContentTest, TheArenaHasEightSlotsOfTwoFactionsAndItsQueueStartsAGameOfTwo) {
    StartSession(1);
    engine::net::NetworkObject* arena =
        Host().Spawn(*engine::Content::Load<engine::net::NetworkObject>("templates/multiplayer/arena"));
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    ASSERT_EQ(mode.Players().size(), 8u);
    for (std::size_t i = 0; i < mode.Players().size(); ++i) {
        const NetworkedGameMode::PlayerData& slot = mode.Players()[i];
        EXPECT_TRUE(slot.m_faction && slot.m_transform && slot.m_podium && slot.m_localPlayerBoundary) << i;
        EXPECT_EQ(slot.m_faction, mode.Players()[i % 2].m_faction) << i;
    }
    EXPECT_NE(mode.Players()[0].m_faction, mode.Players()[1].m_faction);
    EXPECT_EQ(mode.Scoreboards().size(), 2u);
    const NetworkedGameModeQueue& queue = *arena->Owner().GetComponent<NetworkedGameModeQueue>();
    EXPECT_EQ(queue.PlayersRequiredToStart(), 2);
    Run(0.5);

    for (Runner* runner : runners)
        ModeOn(*runner).Owner().GetComponent<NetworkedGameModeQueue>()->AddLocalPlayerToQueue();
    Run(4);
    EXPECT_EQ(mode.CurrentState.Get(), GameState::WaitingForPlayers);
    EXPECT_EQ(NetworkedGameMode::Current.Get(), &mode);
    // The rig's head stands in its slot's volume, so that play begins rather than being aborted.
    for (int frame = 0; frame < 12 * 60 && mode.CurrentState.Get() != GameState::Playing &&
                        mode.CurrentState.Get() != GameState::AbortingPlayersCheating;
         ++frame)
        Run(1.0 / 60);
    EXPECT_EQ(mode.CurrentState.Get(), GameState::Playing);
    // Every player has the faction of the slot.
    EXPECT_EQ(PlayerObject(Host(), Client()).Owner().GetComponent<NetworkPlayer>()->Faction(),
              mode.Players()[1].m_faction);
}

}  // namespace
}  // namespace orvex
