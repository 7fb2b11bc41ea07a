/*
 * Tests the rules of the apple game on their own: its states from waiting to inactive, scoring,
 * departures, music, scoreboard, boundary and podium. The fixture spawns an arena on the host, and
 * the tests drive that one mode, either by playing through StartGame and RunUntil or by writing
 * its networked state directly. What a client sees is read through ModeOn after some running time,
 * since its copy follows the host's by snapshots. Time limits are upper bounds on a state's
 * arrival, while a plain Run followed by a check relies on the exact lengths and rates.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/multiplayer_events.h"
#include "core/components/audio_fader.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/apple_head_music_controller.h"
#include "multiplayer/modes/apple_head_podium.h"
#include "multiplayer/modes/apple_head_server_boundary.h"
#include "multiplayer/modes/arena_mode.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {
namespace {

using engine::net::PlayerRef;
using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;
using PlayerState = NetworkedGameMode::PlayerState;

/// An arena of three slots without a boundary, weapons or apple: the rules alone.
class AppleHeadTest : public PlayerSessionTest {
protected:
    AppleHeadTest() {
        // At 30 ticks a second and 3 points a second, a tick is worth 0.1 points. The scoring test
        // is built on that step.
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/arena/apples", "@test/arena/bounded"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
        engine::Content::Define("test/arena/apples", R"({ "name": "Arena", "NetworkObject": {},
            "AppleHeadGameMode": { "m_players": [ { "m_transform": "Slot0", "m_podium": "Podium0:AppleHeadPodium" },
                                                  { "m_transform": "Slot1" }, { "m_transform": "Slot2" } ] },
            "AppleHeadMusicController": { "m_gameMode": ".:AppleHeadGameMode", "m_attackerMusic": "Attack:AudioFader",
                                          "m_defenderMusic": "Defend:AudioFader" },
            "children": [ { "name": "Slot0", "position": [0, 0, 6] }, { "name": "Slot1", "position": [2, 0, 6] },
                          { "name": "Slot2", "position": [4, 0, 6] },
                          { "name": "Attack", "AudioSource": { "m_clip": "@music/calm", "m_loop": true },
                            "AudioFader": { "m_audioSource": ".", "m_fadeInTime": 0.5, "m_fadeOutTime": 0.5 } },
                          { "name": "Defend", "AudioSource": { "m_clip": "@music/calm", "m_loop": true },
                            "AudioFader": { "m_audioSource": ".", "m_fadeInTime": 0.5, "m_fadeOutTime": 0.5 } },
                          { "name": "Podium0", "position": [0, 0, 6],
                            "AppleHeadPodium": { "m_gameMode": "..:AppleHeadGameMode",
                                                 "m_startPositionOffset": [0, -1, 0], "m_playerOffset": [0, 0.5, 0] } } ] })");
        // With a boundary whose volumes nobody stands in.
        engine::Content::Define("test/arena/bounded",
                                R"({ "from": "@test/arena/apples", "AppleHeadServerBoundary": {} })");
    }

    void StartArena(int clients, const char* arena = "test/arena/apples") {
        StartSession(clients);
        mode = Host()
                   .Spawn(*engine::Content::Load<engine::net::NetworkObject>(arena))
                   ->Owner()
                   .GetComponent<AppleHeadGameMode>()
                   .Get();
        // The clients need time to receive the arena before ModeOn can find their copies.
        Run(0.5);
    }

    std::vector<PlayerRef> Everyone() {
        std::vector<PlayerRef> players;
        // The host comes first, then the clients in order. Slots are given out in this order, so
        // slot 0 is the host and slot n is Client(n - 1).
        for (Runner* runner : runners) players.push_back(runner->LocalPlayer());
        return players;
    }

    void SetScore(int slot, float score) {
        // Indexing gives a copy; the change takes effect through Set.
        NetworkedGameMode::PlayerNetworkStruct each = mode->ActivePlayers[slot];
        each.m_score = score;
        mode->ActivePlayers.Set(slot, each);
    }

    /// Runs until the host's mode is in `state`, for at most `seconds`.
    bool RunUntil(GameState state, double seconds) {
        // The state is tested before each frame, so a mode already there costs no time. The check
        // after the loop catches a state reached in the very last frame.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (mode->CurrentState.Get() == state) return true;
            Run(1.0 / 60);
        }
        return mode->CurrentState.Get() == state;
    }

    /// Starts a game of everyone and runs it into play.
    void PlayGame(int clients) {
        StartArena(clients);
        mode->StartGame(Everyone());
        ASSERT_TRUE(RunUntil(GameState::Playing, 12));
    }

    // Raises the departure on the host without stopping the runner. The player who left can
    // therefore still be asked what its copy shows.
    void Leave(Runner& runner) { ServerManager::OnPlayerDisconnected->Raise(Host(), runner.LocalPlayer()); }

    int CarrierSlotOn(Runner& runner) { return ModeOn(runner).ActivePlayerIndex; }

    // The host's instance, null until StartArena has spawned the arena.
    AppleHeadGameMode* mode = nullptr;
};

TEST_F(AppleHeadTest, AGameWalksFromTheTeleportToTheScoresAndBackToTheHall) {
    StartArena(1);
    mode->StartGame(Everyone());
    EXPECT_EQ(mode->CurrentState.Get(), GameState::WaitingForPlayers);
    EXPECT_EQ(NetworkedGameMode::Current.Get(), mode);
    const int carrier = mode->ActivePlayerIndex;
    // Either player may be chosen, so the tests work out the other slot as 1 - carrier.
    ASSERT_TRUE(carrier == 0 || carrier == 1);
    EXPECT_TRUE(mode->ActivePlayers[carrier].IsActive());
    EXPECT_FALSE(mode->ActivePlayers[1 - carrier].IsActive());

    // Both players report from their slots; the sequence and its podium lift follow.
    ASSERT_TRUE(RunUntil(GameState::StartGameSequence, 6));
    EXPECT_TRUE(mode->PodiumTimer.Get().IsRunning());
    EXPECT_EQ(mode->Countdown(), 3);
    ASSERT_TRUE(RunUntil(GameState::Playing, 4));
    const float started = mode->ActivePlayers[carrier].m_score;
    // The client's board follows with its next snapshot.
    for (int frame = 0; frame < 6 && ModeOn(Client()).GetScoreboardState() != ScoreboardState::Score; ++frame) {
        Run(1.0 / 60);
    }
    EXPECT_EQ(ModeOn(Client()).GetScoreboardState(), ScoreboardState::Score);

    // The carrier scores 3 points a second, and nobody else.
    Run(2);
    // Two seconds at 3 points make 6. The starting score was read before a wait of up to 6 frames,
    // which is 0.1 s or 0.3 points, and the tolerance covers that.
    EXPECT_NEAR(mode->ActivePlayers[carrier].m_score - started, 6, 0.3);
    EXPECT_EQ(mode->ActivePlayers[1 - carrier].m_score, 0);

    // Exactly the winning score keeps the game going; the first tick above it ends it.
    SetScore(carrier, 30 - 3.0f / 30);
    // A hair more than one tick period, so that rounding cannot lose the tick.
    Run(1.0 / 30 + 0.001, 1.0 / 30);
    EXPECT_EQ(mode->CurrentState.Get(), GameState::Playing);
    ASSERT_TRUE(RunUntil(GameState::GameOver, 0.2));
    ASSERT_TRUE(RunUntil(GameState::GameOverScore, 3.5));
    // The final ranking starts with the best score, and the carrier is the one who scored.
    EXPECT_EQ(mode->GetFinalScore().front().m_index, carrier);
    ASSERT_TRUE(RunUntil(GameState::ReturnToLobby, 5.5));
    ASSERT_TRUE(RunUntil(GameState::Inactive, 5.5));
    EXPECT_FALSE(NetworkedGameMode::Current.Get());
    // The host's mode is already inactive; the client needs a moment to follow.
    Run(0.5);
    EXPECT_EQ(ModeOn(Client()).GetScoreboardState(), ScoreboardState::None);
}

TEST_F(AppleHeadTest, AClientBehindTheNetworkCountsTheWholeStartDownAndNeverShowsNoughtBeforePlay) {
    // Set before StartArena, which starts the session.
    hostNetwork = engine::net::NetSimSettings{.latencyMs = 100};
    StartArena(1);
    mode->StartGame(Everyone());
    AppleHeadGameMode& seen = ModeOn(Client());
    std::vector<int> shown;
    for (int frame = 0; frame < 12 * 60 && seen.CurrentState.Get() != GameState::Playing; ++frame) {
        Run(1.0 / 60);
        // Frames in other states are skipped, because the countdown there does not belong to the
        // start.
        if (seen.CurrentState.Get() != GameState::StartGameSequence) continue;
        const int countdown = seen.Countdown();
        // Notes a number when it changes, so 3, 3, 2, 2, 1 becomes 3, 2, 1. A stray 4 at the start
        // or 0 at the end would show up as an extra entry.
        if (shown.empty() || shown.back() != countdown) shown.push_back(countdown);
    }
    ASSERT_EQ(seen.CurrentState.Get(), GameState::Playing);
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
}

TEST_F(AppleHeadTest, APlayerLeavingTwoBeforeTheEndAbortsForGoodEvenWithTheStartScheduled) {
    StartArena(1);
    mode->StartGame(Everyone());
    // Both ready: the start sequence is scheduled for 1.5 s later.
    for (int frame = 0; frame < 6 * 60 && !mode->HasDelayedState(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(mode->HasDelayedState());

    Leave(Client());
    EXPECT_EQ(mode->CurrentState.Get(), GameState::AbortingPlayersDisconnected);
    // The abort has to drop the scheduled start as well, or that start would later replace the
    // aborted state.
    EXPECT_FALSE(mode->HasDelayedState());
    // Longer than the 1.5 s of the scheduled start, so a start that survived would have happened
    // by now.
    Run(2);
    EXPECT_EQ(mode->CurrentState.Get(), GameState::AbortingPlayersDisconnected);
    EXPECT_EQ(ModeOn(Client()).GetScoreboardState(), ScoreboardState::PlayerDisconnected);
    EXPECT_TRUE(RunUntil(GameState::Inactive, 4));
}

TEST_F(AppleHeadTest, APlayerLeavingTheWaitMakesTheFirstRemainingPlayerTheCarrier) {
    StartArena(2);
    mode->StartGame(Everyone());
    // Client(1) sits in slot 2. Two players remain, which is enough to keep waiting, whereas one
    // would abort the game.
    Leave(Client(1));
    EXPECT_EQ(mode->CurrentState.Get(), GameState::WaitingForPlayers);
    // The result is slot 0 whoever was the carrier before, and the active flag must agree with the
    // index.
    EXPECT_EQ(mode->ActivePlayerIndex.Get(), 0);
    EXPECT_TRUE(mode->ActivePlayers[0].IsActive());
    EXPECT_FALSE(mode->ActivePlayers[1].IsActive());
    EXPECT_TRUE(mode->ActivePlayers[2].m_playerRef.IsNone());
}

TEST_F(AppleHeadTest, ACarrierLeavingPlayHandsTheGameToAnotherAndItsEmptySlotScoresNothing) {
    PlayGame(2);
    const int carrier = mode->ActivePlayerIndex;
    // Maps the slot back to its runner: carrier 2, for example, is Client(1).
    Runner& leaving = carrier == 0 ? Host() : Client(carrier - 1);
    Leave(leaving);
    // Read straight after the event with no Run between, so the game has no tick without a
    // carrier.
    const int next = mode->ActivePlayerIndex;
    ASSERT_NE(next, carrier);
    ASSERT_GE(next, 0);
    EXPECT_FALSE(mode->ActivePlayers[next].m_playerRef.IsNone());
    EXPECT_TRUE(mode->ActivePlayers[next].IsActive());
    EXPECT_EQ(mode->CurrentState.Get(), GameState::Playing);

    Run(1);
    EXPECT_EQ(mode->ActivePlayers[carrier].m_score, 0);
    // One second in the new carrier's hands is worth about 3 points, so more than 2 shows that
    // scoring went on without a long gap.
    EXPECT_GT(mode->ActivePlayers[next].m_score, 2);
    for (Runner* runner : runners) {
        // The player who left is passed over; the others must agree with the host.
        if (runner != &leaving) EXPECT_EQ(CarrierSlotOn(*runner), next);
    }
}

TEST_F(AppleHeadTest, TheCarrierHearsTheDefenderTrackAndTheOthersTheAttackersUntilTheAppleChangesHands) {
    PlayGame(1);
    // Twice the fade time of 0.5 s, so the tracks have settled before they are checked.
    Run(1);
    const int carrier = mode->ActivePlayerIndex;
    Runner& carrierRunner = carrier == 0 ? Host() : Client();
    Runner& archerRunner = carrier == 0 ? Client() : Host();
    const auto fader = [](Runner& runner, const char* name) -> AudioFader& {
        return *ModeOn(runner).Owner().Find(name)->GetComponent<AudioFader>();
    };
    EXPECT_TRUE(fader(carrierRunner, "Defend").IsPlaying());
    // For the carrier the attacker track is muted, while for the other player the defender track
    // is not playing at all. The two checks differ for that reason.
    EXPECT_TRUE(fader(carrierRunner, "Attack").IsMuted());
    EXPECT_FALSE(fader(archerRunner, "Defend").IsPlaying());
    EXPECT_TRUE(fader(archerRunner, "Attack").IsPlaying());
    EXPECT_FALSE(fader(archerRunner, "Attack").IsMuted());

    // The apple changes hands: the old carrier's defender track pauses and its attacker track comes back.
    NetworkedGameMode::PlayerNetworkStruct old = mode->ActivePlayers[carrier];
    old.SetActive(false);
    mode->ActivePlayers.Set(carrier, old);
    mode->ActivePlayerIndex = 1 - carrier;
    Run(1.5);
    EXPECT_FALSE(fader(carrierRunner, "Defend").IsPlaying());
    EXPECT_FALSE(fader(carrierRunner, "Attack").IsMuted());
    EXPECT_TRUE(fader(archerRunner, "Defend").IsPlaying());
    EXPECT_TRUE(ModeOn(carrierRunner).Owner().GetComponent<AppleHeadMusicController>()->IsAttacker());

    // The end of play fades both out.
    SetScore(1 - carrier, 31);
    ASSERT_TRUE(RunUntil(GameState::GameOver, 0.5));
    Run(1.5);
    for (Runner* runner : runners) {
        EXPECT_FALSE(fader(*runner, "Attack").IsPlaying());
        EXPECT_FALSE(fader(*runner, "Defend").IsPlaying());
    }
}

TEST_F(AppleHeadTest, WithoutACarrierNobodyScoresAndNothingBreaks) {
    PlayGame(1);
    // Done as soon as play begins, before a point has been scored, so the sum checked below must
    // still be 0.
    mode->ActivePlayerIndex = -1;
    Run(1);
    EXPECT_EQ(mode->ActivePlayers[0].m_score + mode->ActivePlayers[1].m_score, 0);
    // With no carrier the client gets an empty player reference, not some slot's player.
    EXPECT_EQ(ModeOn(Client()).Carrier().m_playerRef, PlayerRef{});
}

TEST_F(AppleHeadTest, TheScoreboardFollowsEveryStateAndTheProgressIsAShareOfTheWinningScore) {
    StartArena(0);
    const std::vector<std::pair<GameState, ScoreboardState>> table = {
        {GameState::Inactive, ScoreboardState::None},
        {GameState::WaitingForPlayers, ScoreboardState::WaitingForPlayers},
        {GameState::StartGameSequence, ScoreboardState::Countdown},
        {GameState::Playing, ScoreboardState::Score},
        {GameState::PlayingScored, ScoreboardState::Score},
        {GameState::GameOver, ScoreboardState::GameOver},
        {GameState::GameOverScore, ScoreboardState::GameOverScore},
        {GameState::AbortingPlayersDisconnected, ScoreboardState::PlayerDisconnected},
        {GameState::ReturnToLobby, ScoreboardState::ReturnToLobby},
        {GameState::EndGame, ScoreboardState::None},
        {GameState::AbortingPlayersCheating, ScoreboardState::AbortingPlayersCheating},
        {static_cast<GameState>(42), ScoreboardState::None},
    };
    for (const auto& [state, board] : table) {
        // The state is set by hand with no Run between, so the mode cannot move on by itself and
        // the board is checked for exactly this state. The value 42 stands for a state the mode
        // does not know.
        mode->CurrentState = state;
        EXPECT_EQ(mode->GetScoreboardState(), board) << static_cast<int>(state);
    }
    mode->CurrentState = GameState::Inactive;
    NetworkedGameMode::PlayerNetworkStruct slot;
    // Against the winning score of 30, 15 is a half. 45 would be 1.5 and is held at 1, and -3 is
    // held at 0.
    for (const auto& [score, progress] : {std::pair{15.0f, 0.5f}, std::pair{45.0f, 1.0f}, std::pair{-3.0f, 0.0f}}) {
        slot.m_score = score;
        // The score comes from the struct passed in, so the slot need not be stored in the mode.
        EXPECT_FLOAT_EQ(mode->GetScoreboardProgress(slot), progress);
    }
}

TEST_F(AppleHeadTest, TheEndOfGameReportNamesOnlyTheTopThree) {
    StartArena(3);
    const std::vector<PlayerRef> players = Everyone();
    // Fills the slots without starting a game, so no tick adds to the scores set next.
    mode->AssignPlayers(players);
    // Three slots are configured: the fourth player takes none and is not ranked.
    SetScore(0, 4);
    SetScore(1, 20);
    SetScore(2, 9);
    // The scores went in as 4, 20, 9 and must come out as 20, 9, 4, so slot order cannot pass for
    // ranking.
    const std::unique_ptr<Analytics::Events::MultiplayerGameEnd> event = mode->CreateGameEndEvent();
    // Casting to a reference throws if the mode made an event of another type.
    const auto& appleHead = dynamic_cast<const Analytics::Events::MultiplayerGameEndAppleHead&>(*event);
    EXPECT_EQ(appleHead.score01, 20);
    EXPECT_EQ(appleHead.score02, 9);
    EXPECT_EQ(appleHead.score03, 4);
    EXPECT_EQ(appleHead.applesShot01, 0);
}

TEST_F(AppleHeadTest, WithEveryoneOutsideTheBoundaryPlayIsAbortedForCheating) {
    StartArena(1, "test/arena/bounded");
    mode->StartGame(Everyone());
    const AppleHeadServerBoundary& boundary = *mode->Owner().GetComponent<AppleHeadServerBoundary>();
    // Nobody stands in a boundary volume, so everyone counts as outside and there is no player to
    // pick, which gives an empty reference.
    EXPECT_TRUE(boundary.AreAllPlayerOutsideOfBoundary());
    EXPECT_EQ(boundary.GetRandomPlayerInsideBoundary(), PlayerRef{});
    EXPECT_FALSE(boundary.IsPlayerInsideBoundary(PlayerRef{40}));

    // The game still goes through its start first, and 12 s leaves room for that. The abort then
    // counts down from 5 before the mode goes inactive.
    ASSERT_TRUE(RunUntil(GameState::AbortingPlayersCheating, 12));
    EXPECT_EQ(mode->Countdown(), 5);
    EXPECT_TRUE(RunUntil(GameState::Inactive, 6));
}

TEST_F(AppleHeadTest, ThePodiumLiftsItsPlayerFromTheStartToTheEndHeightDuringTheSequence) {
    StartArena(1);
    AppleHeadPodium& podium = *ModeOn(Host()).Owner().Find("Podium0")->GetComponent<AppleHeadPodium>();
    // The podium stands at height 0. The start adds both offsets, -1 + 0.5 = -0.5, and the end
    // adds the player's offset alone, 0.5.
    EXPECT_FLOAT_EQ(podium.PlayerStartPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(podium.PlayerEndPosition().y, 0.5f);
    // One process has one rig: its player takes the podium's slot.
    const Ref<LocalPlayer> rig = LocalPlayer::LocalPlayerInstance;
    ASSERT_TRUE(rig && rig->NetworkPlayer());
    const PlayerRef owner = rig->NetworkPlayer()->InputAuthority();
    std::vector<PlayerRef> players = Everyone();
    // Brings the rig's player to the front, and so into slot 0, the one slot with a podium. The
    // order of the others does not matter.
    std::ranges::partition(players, [&](PlayerRef each) { return each == owner; });
    mode->StartGame(players);
    Run(0.2);
    for (Runner* runner : runners) {
        // Each runner's podium must hold that runner's own object for the player, so both sides of
        // the comparison come from the same runner.
        EXPECT_EQ(ModeOn(*runner).Owner().Find("Podium0")->GetComponent<AppleHeadPodium>()->Player(),
                  ModeOn(*runner).FindNetworkPlayer(owner));
    }

    // While more than the lift's 4 s remain the player stands at the start height; play begins with 1 s of it left.
    ASSERT_TRUE(RunUntil(GameState::StartGameSequence, 6));
    // Shortly after the sequence begins the lift has not started yet.
    Run(0.1);
    EXPECT_NEAR(rig->Owner().Position().y, -0.5f, 0.05f);
    ASSERT_TRUE(RunUntil(GameState::Playing, 4));
    // The lift covers 1 unit in 4 s, or 0.25 a second. With one second left the player is 0.25
    // short of the end, at 0.25.
    EXPECT_NEAR(rig->Owner().Position().y, 0.5f - 0.25f, 0.05f);
}

}  // namespace
}  // namespace orvex
