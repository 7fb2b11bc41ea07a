/*
 * Runs a mode's state machine, the mode itself and its queue inside one process, where a host and
 * its clients are separate runners that exchange state as the tests step time with Run. A test
 * usually starts an arena, orders something through the host's copy of the mode, runs long enough
 * for the change to travel, and then reads the copies on the peers. TestGameMode stands in for a
 * real mode: it records its starts and the entry into the waiting state. The queue tests build on
 * the mode's fixture, since their queue sits on the same arena object and starts that mode.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/multiplayer_events.h"
#include "core/config/team_looks.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "engine/text/text_label.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/drawn_as_letters.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "multiplayer/modes/state_machine.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/players/session_arrivals.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"
#include "support/expected_errors.h"

namespace orvex {

using engine::net::PlayerRef;
using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;
using PlayerState = NetworkedGameMode::PlayerState;

/// A mode that only follows its states: every hook writes what ran into `log`.
class TestGameMode : public NetworkedGameMode {
    DECLARE_TYPE(TestGameMode, NetworkedGameMode);

public:
    // Filled by the hook that OnCreate sets, on host and clients alike, so a state entered twice
    // would show as two lines.
    std::vector<std::string> log;
    // A plain field that does not travel between peers: a test that wants a screen shown has to
    // set it on the copy of each runner.
    ScoreboardState board = ScoreboardState::None;

    ScoreboardState GetScoreboardState() const override { return board; }
    // A score of 30 fills the bar, so 15 gives 0.5. The scoreboard test relies on that figure.
    float GetScoreboardProgress(const PlayerNetworkStruct& player) const override { return player.m_score / 30; }
    bool TryGetBowConfig(const NetworkBow& /*bow*/, NetworkBowConfig& /*config*/) const override { return false; }
    std::unique_ptr<Analytics::Events::MultiplayerGameEnd> CreateGameEndEvent() const override {
        return std::make_unique<Analytics::Events::MultiplayerGameEnd>();
    }
    // Opens the base's setting to a test, which can then choose whether a player's leaving ends
    // the game.
    void SetEndGameOnPlayerDisconnect(bool end) { m_endGameOnPlayerDisconnect = end; }
    /// Each start's players.
    std::vector<std::vector<PlayerRef>> starts;
    // Records the players before anything else, then gives them their slots, then hands over to
    // the base. The queue tests read `starts` to see who was started and how often.
    void StartGame(std::span<const PlayerRef> players) override {
        starts.emplace_back(players.begin(), players.end());
        AssignPlayers(players);
        NetworkedGameMode::StartGame(players);
    }
    using NetworkedGameMode::States;

private:
    // The base's OnCreate runs first, so the hook set here is the one that stands, whatever the
    // base put in that state's record. `from` is the number of the state left; coming from
    // Inactive it is 0.
    void OnCreate() override {
        NetworkedGameMode::OnCreate();
        States()[static_cast<int>(GameState::WaitingForPlayers)].m_onEnter =
            Callback<int>(this, [this](int from) { log.push_back("enter waiting from " + std::to_string(from)); });
    }
};

// Adds no fields of its own: the `m_players` that the arena's content sets on this type belongs to
// the base.
DESCRIBE_TYPE(TestGameMode) {}

namespace {

/// A recorder of one state machine's hooks.
class HookLog : public Component {
    // A component, so that a test can hang it on an object and name it as the owner of the
    // callbacks it gives the machine.
    DECLARE_TYPE(HookLog, Component);

public:
    // What ran, in order. The hooks hold a reference to it, so the object that carries the
    // component has to outlive the machine's last step.
    std::vector<std::string> lines;
};

}  // namespace

DESCRIBE_TYPE(HookLog) {}

namespace {

// Needs no session: the machine is driven by hand with the numbers of the current and the previous
// state.
class StateMachineTest : public Platform::PlatformTest {};

// Update takes the current state first and the previous one second, and remembers by itself where
// it stood, with 0 as its start. Repeating the same pair is therefore not a new change.
TEST_F(StateMachineTest, RunsTheOldUpdateThenTheExitAndTheEnterOfAChangeOnce) {
    Object& owner = Object::Create("Hooks");
    HookLog& hooks = owner.AddComponent<HookLog>();
    StateMachine machine;
    std::vector<std::string>& lines = hooks.lines;
    for (const int state : {0, 1, 2}) {
        const std::string name = std::to_string(state);
        // `name` is captured by copy because the loop's string is gone by the time the hook runs;
        // `lines` may be a reference because it lives in the component.
        machine[state].m_onUpdate = Callback<>(&hooks, [&lines, name] { lines.push_back("update " + name); });
        machine[state].m_onExit = Callback<int>(
            &hooks, [&lines, name](int to) { lines.push_back("exit " + name + " to " + std::to_string(to)); });
        machine[state].m_onEnter = Callback<int>(
            &hooks, [&lines, name](int from) { lines.push_back("enter " + name + " from " + std::to_string(from)); });
    }

    // The first call runs update 0, exit 0 and enter 1. The second finds the machine in 1 already
    // and runs just update 1. The third runs update 1, exit 1 and enter 2, which makes the seven
    // lines below.
    machine.Update(1, 0);
    machine.Update(1, 0);
    machine.Update(2, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"update 0", "exit 0 to 1", "enter 1 from 0", "update 1", "update 1",
                                               "exit 1 to 2", "enter 2 from 1"}));

    // A state without hooks gets an empty record, which runs nothing.
    lines.clear();
    // The first call still updates state 2 and leaves it for 7. The second would update 7, which
    // has no hook, so the list does not grow.
    machine.Update(7, 2);
    machine.Update(7, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"update 2", "exit 2 to 7"}));
    Destroy(owner);
}

// Follow is for a peer that sees states at intervals and may miss some. It is given the same pair
// as Update, and compares both numbers with what it saw last.
TEST_F(StateMachineTest, AFollowerThatMissedAStateStillLeavesTheOneItSawLastButDoesNotEnterTheMissedOne) {
    Object& owner = Object::Create("Hooks");
    HookLog& hooks = owner.AddComponent<HookLog>();
    std::vector<std::string>& lines = hooks.lines;
    StateMachine machine;
    for (const int state : {0, 1, 2, 3}) {
        const std::string name = std::to_string(state);
        machine[state].m_onExit = Callback<int>(
            &hooks, [&lines, name](int to) { lines.push_back("exit " + name + " to " + std::to_string(to)); });
        machine[state].m_onEnter = Callback<int>(
            &hooks, [&lines, name](int from) { lines.push_back("enter " + name + " from " + std::to_string(from)); });
    }
    // Nothing was missed here: the previous state, 0, is the one the machine stood in, so this is
    // a plain exit and enter.
    machine.Follow(1, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"exit 0 to 1", "enter 1 from 0"}));
    // State 2 came and went between two updates.
    lines.clear();
    // The machine stood in 1, but the pair says that 3 was reached from 2. It leaves 1 for 2, then
    // 2 for 3, and enters 3; no "enter 2" appears. The repeated call has the same pair and adds
    // nothing.
    machine.Follow(3, 2);
    machine.Follow(3, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"exit 1 to 2", "exit 2 to 3", "enter 3 from 2"}));
    // Back in the state seen last, by one unseen: nothing was left.
    lines.clear();
    // The current state is 3 as before, and just the previous one differs, 0 instead of 2. That
    // difference alone has to count as a change, or a game that came round again between two looks
    // would go unnoticed.
    machine.Follow(3, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"exit 0 to 3", "enter 3 from 0"}));
    Destroy(owner);
}

// An arena small enough to reason about: two slots with a faction each, a queue for two, one
// scoreboard for everybody and one that is limited to blue.
class GameModeTest : public PlayerSessionTest {
protected:
    // Defines the content before a session exists, as StartArena loads the mode by name and the
    // session's configuration lists it among its templates.
    GameModeTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/arena/mode"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
        engine::Content::Define("test/arena/red", R"({ "type": "Faction", "m_name": "Red" })");
        engine::Content::Define("test/arena/blue", R"({ "type": "Faction", "m_name": "Blue" })");
        // Two slots: a third player takes a slot but no faction.
        engine::Content::Define("test/arena/mode", R"({ "name": "Arena", "NetworkObject": {},
            "NetworkedGameModeQueue": { "m_networkedGameMode": ".:TestGameMode", "m_playersRequiredToStart": 2,
              "m_playerListHolder": "Queue/List", "m_countdownHolder": "Queue/Countdown",
              "m_gameNotStartedHolder": "Queue/NotStarted", "m_gameInProgressHolder": "Queue/InProgress",
              "m_leaveButtonHolder": "Queue/Leave", "m_countdownText": ["Queue/Countdown:TextLabel"],
              "m_queueItemVisuals": ["Queue/List/Row0:PlayerQueueItem", "Queue/List/Row1:PlayerQueueItem",
                                     "Queue/List/Row2:PlayerQueueItem"] },
            "TestGameMode": { "m_players": [ { "m_faction": "@test/arena/red", "m_transform": "SlotA" },
                                             { "m_faction": "@test/arena/blue", "m_transform": "SlotB" } ] },
            "children": [ { "name": "SlotA", "position": [0, 0, 6] }, { "name": "SlotB", "position": [2, 0, 6] },
                          { "name": "AllBoard", "from": "@test/arena/board" },
                          { "name": "Queue", "children": [
                            { "name": "List", "children": [
                              { "name": "Row0", "PlayerQueueItem": { "m_nameText": ".:TextLabel" }, "TextLabel": {} },
                              { "name": "Row1", "PlayerQueueItem": { "m_nameText": ".:TextLabel" }, "TextLabel": {} },
                              { "name": "Row2", "PlayerQueueItem": { "m_nameText": ".:TextLabel" }, "TextLabel": {} } ] },
                            { "name": "Countdown", "TextLabel": {} }, { "name": "NotStarted" }, { "name": "InProgress" },
                            { "name": "Leave" } ] },
                          { "name": "BlueBoard", "from": "@test/arena/board",
                            "SyncedScoreboard": { "m_factionFilter": "@test/arena/blue" } } ] })");
        // The arena's content above already names this board; the two meet when the arena is
        // spawned, after the constructor. `..:TestGameMode` points to the parent of the board, so
        // a board works as a direct child of the arena.
        engine::Content::Define("test/arena/board", R"({ "name": "Board",
            "SyncedScoreboard": { "m_gameMode": "..:TestGameMode", "m_scoreHolder": "Play", "m_gameOverScoreHolder": "Final",
              "m_scores": [ { "m_title": "Play/Name0:TextLabel", "m_score": "Play/Score0:TextLabel",
                              "m_progressBar": "Play/Bar0:Image", "m_activePlayer": "Play/Mark0" },
                            { "m_title": "Play/Name1:TextLabel", "m_score": "Play/Score1:TextLabel",
                              "m_progressBar": "Play/Bar1:Image", "m_activePlayer": "Play/Mark1" } ],
              "m_gameOverScores": [ { "m_score": "Final/Score0:TextLabel" }, { "m_score": "Final/Score1:TextLabel" } ] },
            "children": [
              { "name": "Play", "children": [
                { "name": "Name0", "TextLabel": {} }, { "name": "Score0", "TextLabel": {} }, { "name": "Bar0", "Image": {} },
                { "name": "Mark0" }, { "name": "Name1", "TextLabel": {} }, { "name": "Score1", "TextLabel": {} },
                { "name": "Bar1", "Image": {} }, { "name": "Mark1" } ] },
              { "name": "Final", "children": [ { "name": "Score0", "TextLabel": {} }, { "name": "Score1", "TextLabel": {} } ] }
            ] })");
        // Red comes before blue here, which agrees with the faction ids 0 and 1 that the tests
        // expect for the first and the second slot.
        Spawn(R"({ "name": "Factions", "FactionsHolder": { "m_assets": ["@test/arena/red", "@test/arena/blue"] } })");
    }

    // `clients` does not count the host: StartArena(2) makes a session of three players, and
    // StartArena(0) leaves the host alone.
    void StartArena(int clients) {
        StartSession(clients);
        host = Host()
                   .Spawn(*engine::Content::Load<engine::net::NetworkObject>("test/arena/mode"))
                   ->Owner()
                   .GetComponent<TestGameMode>()
                   .Get();
        // The clients need time to receive their copies of the mode. KeepCopies looks one up on
        // each runner, and ModeOn throws where there is none yet.
        Run(0.5);
        KeepCopies();
    }

    /// The copy of the mode that `runner` holds.
    static TestGameMode& ModeOn(Runner& runner) {
        for (engine::net::NetworkObject* object : runner.Objects()) {
            if (const Ref<TestGameMode> mode = object->Owner().GetComponent<TestGameMode>()) return *mode;
        }
        // Throws instead of returning null, so a test that asks too early stops here with a
        // message and not at a later use of the copy.
        throw std::runtime_error("no mode");
    }

    // Slots and queue places are compared by index with this list, in which the host comes first
    // and the clients follow in their order: players[1] is Client(0).
    std::vector<PlayerRef> Everyone() {
        std::vector<PlayerRef> players;
        for (Runner* runner : runners) players.push_back(runner->LocalPlayer());
        return players;
    }

    // The object of `owner`'s player as `viewer` sees it, so that a test can check that a value
    // reached another peer. `viewer` must already hold that object, as the result is dereferenced
    // without a check.
    NetworkPlayer& PlayerOn(Runner& viewer, Runner& owner) {
        return *viewer.GetPlayerObject(owner.LocalPlayer())->Owner().GetComponent<NetworkPlayer>();
    }

    /// Whether any peer's copy of the mode holds the processor's high level.
    bool AnyHoldsTheProcessor() const {
        // Goes through the kept refs and not through ModeOn, which throws when a runner holds no
        // mode. The question can thus still be asked after the session has shut down.
        return std::ranges::any_of(copies, [](const Ref<TestGameMode>& copy) {
            return Platform::ProviderBase::Instance->HighPerformanceModeCPU.Contains(copy);
        });
    }
    void KeepCopies() {
        // Appends without clearing, so it belongs in StartArena, once for a session.
        for (Runner* runner : runners) copies.push_back(&ModeOn(*runner));
    }

    // The host's copy, on which the tests give their orders. Null until StartArena has run.
    TestGameMode* host = nullptr;
    // One ref for each runner, in the order of `runners`, the host's copy included.
    std::vector<Ref<TestGameMode>> copies;
};

// Three players meet two configured slots: the third is still entered among the active players,
// but gets neither a faction nor the mode.
TEST_F(GameModeTest, AStartFillsASlotForEachPlayerAndGivesFactionsOnlyWithinTheConfiguredSlots) {
    StartArena(2);
    const std::vector<PlayerRef> players = Everyone();
    EXPECT_EQ(host->AssignPlayers(players), 3);
    // The mode's StartGame assigns the same players once more, after the call above. The slots
    // checked below show that this second round neither doubles nor shifts anyone.
    host->StartGame(players);
    Run(0.5);
    EXPECT_EQ(NetworkedGameMode::Current.Get(), host);

    for (Runner* viewer : runners) {
        const TestGameMode& mode = ModeOn(*viewer);
        for (int slot = 0; slot < NetworkedGameMode::kSlotCount; ++slot) {
            // Slots from the fourth on must hold the empty player. The condition also keeps the
            // index within the three entries of `players`.
            EXPECT_EQ(mode.ActivePlayers[slot].m_playerRef, slot < 3 ? players[slot] : PlayerRef{}) << slot;
        }
        EXPECT_EQ(PlayerOn(*viewer, Host()).FactionId.Get(), 0);
        EXPECT_EQ(PlayerOn(*viewer, Client(0)).FactionId.Get(), 1);
        // Beyond the arena's two slots: no faction, no mode.
        EXPECT_EQ(PlayerOn(*viewer, Client(1)).FactionId.Get(), -1);
        EXPECT_FALSE(PlayerOn(*viewer, Client(1)).CurrentGameMode.Get());
        EXPECT_EQ(PlayerOn(*viewer, Host()).CurrentGameMode.Get(), host->Id());
    }
    EXPECT_EQ(host->Countdown(), 0);

    // Undoes on the players what the assignment gave them: the faction goes back to -1 and the
    // mode to none, here as the client's own copy sees it after half a second.
    host->UnassignPlayers();
    Run(0.5);
    EXPECT_EQ(PlayerOn(Client(0), Client(0)).FactionId.Get(), -1);
    EXPECT_FALSE(PlayerOn(Client(0), Client(0)).CurrentGameMode.Get());
}

TEST_F(GameModeTest, OnlyTheHostChangesTheStateAndTheSameStateChangesNothing) {
    StartArena(1);
    host->ServerSetState(GameState::WaitingForPlayers);
    // Were the repeated call taken as a change, the previous state would become WaitingForPlayers.
    // It has to stay Inactive.
    host->ServerSetState(GameState::WaitingForPlayers);
    EXPECT_EQ(host->PreviousState.Get(), GameState::Inactive);
    EXPECT_EQ(host->CurrentState.Get(), GameState::WaitingForPlayers);
    // Asked on a client, this must have no effect. Half a second later the client still shows the
    // host's state, and neither log has a second entry.
    ModeOn(Client()).ServerSetState(GameState::Playing);
    Run(0.5);
    EXPECT_EQ(ModeOn(Client()).CurrentState.Get(), GameState::WaitingForPlayers);
    // Every peer steps the state into its hooks.
    EXPECT_EQ(ModeOn(Client()).log, std::vector<std::string>{"enter waiting from 0"});
    EXPECT_EQ(host->log, std::vector<std::string>{"enter waiting from 0"});
}

// Slot 1 leads with 31 to 12, so the expected order is 1, 0. The list has just two rows, one for
// each configured slot, though there are more network slots than that.
TEST_F(GameModeTest, TheFinalScoreRanksTheConfiguredSlotsHighestFirst) {
    StartArena(1);
    host->AssignPlayers(Everyone());
    for (const auto& [slot, score] : {std::pair{0, 12.0f}, std::pair{1, 31.0f}}) {
        // An entry is read out as a copy, changed and put back with Set, which is how these tests
        // write to the networked array.
        NetworkedGameMode::PlayerNetworkStruct each = host->ActivePlayers[slot];
        each.m_score = score;
        host->ActivePlayers.Set(slot, each);
    }
    std::vector<int> order;
    for (const NetworkedGameMode::FinalScore& row : host->GetFinalScore()) order.push_back(row.m_index);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

// The scores are chosen to tell things apart: 12.9 must show as "12", cut and not rounded to 13,
// and 15 gives a bar filled to one half.
TEST_F(GameModeTest, ScoreboardsShowTheirScreenAndTheirFactionsRowsWithWholeScores) {
    StartArena(1);
    host->AssignPlayers(Everyone());
    for (const auto& [slot, score] : {std::pair{0, 12.9f}, std::pair{1, 15.0f}}) {
        NetworkedGameMode::PlayerNetworkStruct each = host->ActivePlayers[slot];
        each.m_score = score;
        // Marks slot 1 as the active one, so Mark1 has to be on and Mark0 off.
        each.SetActive(slot == 1);
        host->ActivePlayers.Set(slot, each);
    }
    Run(0.5);
    // The scores came over the network, but `board` does not, so the screen is chosen on each peer
    // by hand.
    for (Runner* runner : runners) ModeOn(*runner).board = ScoreboardState::Score;
    Run(0.2);

    // Returns a string of its own, not a view into the label, so the result stays good if the
    // label changes.
    const auto text = [](Runner& runner, const std::string& path) {
        const Object& arena = ModeOn(runner).Owner();
        return std::string(arena.Find(path)->GetComponent<engine::TextLabel>()->Text());
    };
    for (Runner* runner : runners) {
        const Object& arena = ModeOn(*runner).Owner();
        EXPECT_TRUE(arena.Find("AllBoard/Play")->IsActiveSelf());
        EXPECT_FALSE(arena.Find("AllBoard/Final")->IsActiveSelf());
        EXPECT_EQ(text(*runner, "AllBoard/Play/Score0"), "12");
        EXPECT_EQ(text(*runner, "AllBoard/Play/Score1"), "15");
        EXPECT_FALSE(arena.Find("AllBoard/Play/Mark0")->IsActiveSelf());
        EXPECT_TRUE(arena.Find("AllBoard/Play/Mark1")->IsActiveSelf());
        EXPECT_FLOAT_EQ(arena.Find("AllBoard/Play/Bar1")->GetComponent<engine::Image>()->FillAmount(), 0.5f);
        // Only the blue slot, in the first row.
        EXPECT_EQ(text(*runner, "BlueBoard/Play/Score0"), "15");
        EXPECT_EQ(text(*runner, "BlueBoard/Play/Name0"), PlayerOn(*runner, Client()).PlayerName.Get().ToString());
    }

    for (Runner* runner : runners) ModeOn(*runner).board = ScoreboardState::GameOverScore;
    Run(0.2);
    for (Runner* runner : runners) {
        EXPECT_TRUE(ModeOn(*runner).Owner().Find("AllBoard/Final")->IsActiveSelf());
        // Without a filter the final screen ranks the slots; with one it keeps its own.
        EXPECT_EQ(text(*runner, "AllBoard/Final/Score0"), "15");
        EXPECT_EQ(text(*runner, "AllBoard/Final/Score1"), "12");
        EXPECT_EQ(text(*runner, "BlueBoard/Final/Score0"), "15");
    }
}

TEST_F(GameModeTest, APlayerReportsOnlyItsOwnReadinessAndTheHostOnlyThatOfPlayersInTheSession) {
    StartArena(2);
    host->AssignPlayers(Everyone());
    Run(0.5);
    const PlayerRef hostPlayer = Host().LocalPlayer();
    const PlayerRef first = Client(0).LocalPlayer();

    // Both requests come from the same client and travel to the host together. Slot 0 must stay
    // Invalid while slot 1 becomes Ready, so the sender decides and not the slot.
    ModeOn(Client(0)).RpcSetPlayerState(hostPlayer, PlayerState::Ready);  // another's
    ModeOn(Client(0)).RpcSetPlayerState(first, PlayerState::Ready);       // its own
    Run(0.5);
    EXPECT_EQ(host->ActivePlayers[0].m_state, PlayerState::Invalid);
    EXPECT_EQ(host->ActivePlayers[1].m_state, PlayerState::Ready);

    // The host may speak for any player of the session, never for a made-up one.
    host->RpcSetPlayerState(Client(1).LocalPlayer(), PlayerState::Ready);
    EXPECT_EQ(host->ActivePlayers[2].m_state, PlayerState::Ready);
    // The made-up player is put into slot 3 first. Its state can then stay Invalid just because it
    // is not in the session, and not because no slot was found for it.
    NetworkedGameMode::PlayerNetworkStruct madeUp;
    madeUp.m_playerRef = PlayerRef{40};
    host->ActivePlayers.Set(3, madeUp);
    host->RpcSetPlayerState(PlayerRef{40}, PlayerState::Ready);
    EXPECT_EQ(host->ActivePlayers[3].m_state, PlayerState::Invalid);
}

TEST_F(GameModeTest, ATeleportIntoAnUnknownSlotOrPlaceIsIgnored) {
    StartArena(1);
    TestGameMode& mode = ModeOn(Client());
    // Names the host as the sender, so that the calls below are not turned away for coming from
    // someone else.
    const engine::net::RpcInfo info{Host().LocalPlayer()};
    // The arena's slots are 0 and 1, which makes 2 the first index past the end; -1 is the one
    // before the start.
    mode.TeleportPlayer(info, AreaType::SocialHubArena, 2);
    mode.TeleportPlayer(info, AreaType::SocialHubArena, -1);
    mode.TeleportSpectator(info, AreaType::SocialHubArena, 0);
    // An accepted arena teleport takes hold of the processor within 0.2 s, as another test here
    // shows, so two seconds are ample for a wrong one to be noticed.
    Run(2);
    EXPECT_FALSE(AnyHoldsTheProcessor());
    EXPECT_EQ(host->ActivePlayers[0].m_state, PlayerState::Invalid);
}

TEST_F(GameModeTest, AClientFollowsTheHostsTeleportsOnlyWithinTheSession) {
    // An area of the garden, which would load over the hall and end the session with it.
    Spawn(R"({ "name": "Path", "position": [-60, 0, 0], "TeleportLocation": { "m_location": "ArcheryPath" } })");
    StartArena(1);
    host->AssignPlayers(Everyone());
    const Ref<Player> rig = Player::Instance;
    ASSERT_TRUE(rig);
    const Vec3 start = rig->Owner().Position();
    const PlayerRef client = Client().LocalPlayer();
    // The sender under whose name the refusals are counted, which is the host although it is the
    // client that refuses.
    const PlayerRef from = Host().LocalPlayer();

    // A lying host, as the session's own calls let it be.
    host->RpcTeleport.ToPlayer(client, AreaType::ArcheryPath);
    host->RpcTeleportPlayer.ToPlayer(client, AreaType::ArcheryPath, 0);
    host->RpcTeleportSpectator.ToPlayer(client, AreaType::Dojo, 0);
    Run(2);
    // Three signs that nothing began: the same rig still exists, it is not teleporting, and it
    // stands within 0.1 of where it started.
    EXPECT_EQ(Player::Instance, rig);
    EXPECT_FALSE(rig->IsTeleporting());
    EXPECT_LT(Distance(rig->Owner().Position(), start), 0.1f);
    // One refusal for each of the three calls above, the plain teleport, the player's and the
    // spectator's.
    EXPECT_EQ(RefusalLog::Shared().Count(from, "a teleport out of the session"), 3u);
    EXPECT_FALSE(AnyHoldsTheProcessor());
}

TEST_F(GameModeTest, TheArenaTeleportHoldsTheProcessorUntilTheExitAndReportsEachPlayerReady) {
    StartArena(1);
    const std::vector<PlayerRef> players = Everyone();
    host->AssignPlayers(players);
    host->TeleportPlayersToArena();
    // Short enough to look while the teleport is still under way: the processor is held and the
    // player's locomotion blocked before anyone reports ready.
    Run(0.2);
    EXPECT_TRUE(AnyHoldsTheProcessor());
    EXPECT_TRUE(PlayerOn(Client(), Client()).LocomotionBlock.Get());
    // Long enough for the fade and the move to end, after which both players have reported
    // themselves to the host.
    Run(3);
    EXPECT_EQ(host->ActivePlayers[0].m_state, PlayerState::Ready);
    EXPECT_EQ(host->ActivePlayers[1].m_state, PlayerState::Ready);

    host->TeleportPlayersExit();
    Run(0.5);
    EXPECT_FALSE(AnyHoldsTheProcessor());
    EXPECT_FALSE(PlayerOn(Client(), Client()).LocomotionBlock.Get());
}

TEST_F(GameModeTest, APlayerComingBackFromTheArenaStandsOnTheSpotOfItsOwnPlace) {
    Spawn(
        R"({ "name": "Exit", "position": [0, 0, -20], "TeleportLocation": { "m_location": "SocialHubInteriorArenaExit" },
        "SessionArrivals": { "m_spots": ["A", "B"] },
        "children": [{ "name": "A", "position": [3, 0, 0] }, { "name": "B", "position": [-3, 0, 0] }] })");
    // The session consists of the host alone, so there is one player to send back and one spot to
    // compare with.
    StartArena(0);
    host->AssignPlayers(Everyone());
    host->TeleportPlayersExit();
    Run(1.5);
    // Asks the arrivals for the spot, so the test does not fix which one the host gets. The spots
    // lie 3 to either side of the exit at z -20, so a player put on the exit itself would miss the
    // limit of 0.1.
    const Ref<Object> spot = Find<SessionArrivals>().SpotFor(Host().LocalPlayer());
    ASSERT_TRUE(spot);
    EXPECT_LT(Distance(Player::Instance->Owner().Position(), spot->Position()), 0.1f);
}

TEST_F(GameModeTest, APlayerAlreadyTeleportingIsReadyOnlyOnceTheArenaTeleportHasMovedIt) {
    StartArena(1);
    host->AssignPlayers(Everyone());
    // One process has one rig, which every peer's mode moves.
    const Ref<Player> rig = Player::Instance;
    ASSERT_TRUE(rig);
    // Keeps the rig busy with a different teleport, so the order to the arena finds it already on
    // its way.
    rig->Teleport(AreaType::SocialHubInterior);
    ASSERT_TRUE(rig->IsTeleporting());
    host->TeleportPlayersToArena();

    bool readyInTime = false;
    // At most 300 frames of 1/60 s, which is five seconds. Going frame by frame lets the position
    // be read in the frame in which both are first seen ready.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Run(1.0 / 60);
        if (host->ActivePlayers[0].m_state == PlayerState::Ready &&
            host->ActivePlayers[1].m_state == PlayerState::Ready) {
            readyInTime = true;
            break;
        }
    }
    ASSERT_TRUE(readyInTime);
    // Reported from the slot, not from wherever the first teleport ended.
    const Vec3 at = rig->Owner().Position();
    // Slot B, at x 2 and z 6, is the client's. Slot A lies at x 0 and would be out of the range of
    // 0.5, so the client's teleport must have been the one to place the shared rig last.
    EXPECT_NEAR(at.x, 2, 0.5);
    EXPECT_NEAR(at.z, 6, 0.5);
}

TEST_F(GameModeTest, AnOrderBackToTheHallDuringTheArenaTeleportGoesOnceThatHasEnded) {
    Spawn(R"({ "name": "Exit", "position": [0, 0, -20],
               "TeleportLocation": { "m_location": "SocialHubInteriorArenaExit" } })");
    StartArena(0);
    host->AssignPlayers(Everyone());
    host->TeleportPlayersToArena();
    // Lets the arena teleport begin but not finish, which the assertion on the rig below makes
    // sure of.
    Run(0.1);
    const Ref<Player> rig = Player::Instance;
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->IsTeleporting());
    // A game over at once: the host orders everyone back while the arena's fade still runs.
    host->TeleportPlayersExit();
    // Time for both teleports, one after the other. The Ready state shows that the first was
    // carried through and not dropped, and the position shows that the second followed it.
    Run(4);
    EXPECT_FALSE(rig->IsTeleporting());
    EXPECT_EQ(host->ActivePlayers[0].m_state, PlayerState::Ready);
    EXPECT_LT(Distance(rig->Owner().Position(), Vec3{0, 0, -20}), 0.5f);
}

TEST_F(GameModeTest, ASessionEndingMidGameReleasesTheProcessorAndTheCurrentGame) {
    StartArena(1);
    const std::vector<PlayerRef> players = Everyone();
    host->AssignPlayers(players);
    // Makes this mode the current one; together with the teleport there are now two things that
    // the shutdown has to give back.
    host->StartGame(players);
    host->TeleportPlayersToArena();
    Run(0.5);
    ASSERT_TRUE(AnyHoldsTheProcessor());
    ASSERT_EQ(NetworkedGameMode::Current.Get(), host);

    // The result is discarded on purpose. All peers go down, so no runner is left to clean up for
    // another.
    for (Runner* runner : runners) (void)runner->Shutdown();
    Run(1);
    EXPECT_FALSE(AnyHoldsTheProcessor());
    EXPECT_FALSE(NetworkedGameMode::Current.Get());
}

TEST_F(GameModeTest, APlayerLeavingClearsOnlyItsSlotAndAnAbortDropsAPendingChange) {
    StartArena(2);
    host->AssignPlayers(Everyone());
    host->ServerSetState(GameState::WaitingForPlayers);

    // Someone who holds no slot changes nothing.
    ServerManager::OnPlayerDisconnected->Raise(Host(), PlayerRef{40});
    EXPECT_EQ(host->CurrentState.Get(), GameState::WaitingForPlayers);

    // Leaves a change waiting, so that the abort has something to drop.
    host->ServerDelaySetState(GameState::StartGameSequence, 1.5f);
    EXPECT_TRUE(host->HasDelayedState());
    host->SetEndGameOnPlayerDisconnect(true);
    const PlayerRef leaving = Client(1).LocalPlayer();
    // Raises the event by hand: the client's runner stays up, and just the mode's answer to the
    // notice is tested. The third slot is emptied and its neighbour is left as it was.
    ServerManager::OnPlayerDisconnected->Raise(Host(), leaving);
    EXPECT_EQ(host->ActivePlayers[2].m_playerRef, PlayerRef{});
    EXPECT_EQ(host->ActivePlayers[1].m_playerRef, Client(0).LocalPlayer());
    EXPECT_EQ(host->CurrentState.Get(), GameState::AbortingPlayersDisconnected);
    EXPECT_FALSE(host->HasDelayedState());
    Run(0.1);
    // The abort counts down from 5, and a tenth of a second later the whole number shown is still
    // 5.
    EXPECT_EQ(host->Countdown(), 5);
    // Passes the 1.5 s of the dropped change, which would have shown by now, yet stays short of
    // the abort's own 5 s.
    Run(2);
    EXPECT_EQ(host->CurrentState.Get(), GameState::AbortingPlayersDisconnected);
}

using QueueState = NetworkedGameModeQueue::QueueState;

// Uses the same arena, whose queue needs two players and has three rows to show names in.
class GameQueueTest : public GameModeTest {
protected:
    static NetworkedGameModeQueue& QueueOn(Runner& runner) {
        return *ModeOn(runner).Owner().GetComponent<NetworkedGameModeQueue>();
    }
    // Reads the host's copy and skips empty places. The result tells the order of those who wait,
    // but not whether there are gaps between them.
    std::vector<PlayerRef> Queued() {
        std::vector<PlayerRef> queued;
        for (int i = 0; i < NetworkedGameModeQueue::kPlaces; ++i) {
            if (!QueueOn(Host()).PlayersInQueue[i].IsNone()) queued.push_back(QueueOn(Host()).PlayersInQueue[i]);
        }
        return queued;
    }
    // Looks at the object's own switch, not at those of its parents. `path` is taken from the
    // arena's Queue object.
    static bool Shown(Runner& runner, const std::string& path) {
        return ModeOn(runner).Owner().Find("Queue/" + path)->IsActiveSelf();
    }
};

TEST_F(GameQueueTest, TheFirstQueuedPlayersStartAGameAndTheOthersMoveToTheFrontForTheNext) {
    StartArena(3);
    for (Runner* runner : runners) {
        QueueOn(*runner).AddLocalPlayerToQueue();
        // A pause after each request makes the players reach the host in the order of `runners`,
        // which the comparisons below depend on.
        Run(0.2);
    }
    const std::vector<PlayerRef> players = Everyone();
    EXPECT_EQ(Queued(), players);
    EXPECT_EQ(QueueOn(Client(2)).CurrentQueueState.Get(), QueueState::Countdown);
    for (Runner* runner : runners) {
        EXPECT_TRUE(Shown(*runner, "Countdown"));
        EXPECT_FALSE(Shown(*runner, "Leave"));
    }
    // About 1.6 s have passed since the second player queued, the first moment with enough
    // players. The count must still be above 0, and the label must show the same number.
    Run(1);
    const int shownTick = QueueOn(Client(0)).CountdownTick.Get();
    EXPECT_GT(shownTick, 0);
    EXPECT_EQ(ModeOn(Client(0)).Owner().Find("Queue/Countdown")->GetComponent<engine::TextLabel>()->Text(),
              std::to_string(shownTick));
    // Brings the time since the second player queued to about 4.1 s, by which the countdown has
    // run out and the game has started.
    Run(2.5);

    ASSERT_EQ(host->starts.size(), 1u);
    EXPECT_EQ(host->starts[0], (std::vector<PlayerRef>{players[0], players[1]}));
    EXPECT_EQ(Queued(), (std::vector<PlayerRef>{players[2], players[3]}));
    for (Runner* runner : runners) {
        EXPECT_EQ(QueueOn(*runner).CurrentQueueState.Get(), QueueState::GameActive);
        EXPECT_TRUE(Shown(*runner, "InProgress"));
        EXPECT_FALSE(Shown(*runner, "NotStarted"));
        // Two players still wait, so the first two rows are used and the third is hidden.
        EXPECT_TRUE(Shown(*runner, "List/Row1"));
        EXPECT_FALSE(Shown(*runner, "List/Row2"));
    }

    // The end of the game starts the next countdown at once for the two who wait.
    host->EndGame();
    Run(0.2);
    EXPECT_EQ(QueueOn(Client(0)).CurrentQueueState.Get(), QueueState::Countdown);
    Run(3.5);
    ASSERT_EQ(host->starts.size(), 2u);
    EXPECT_EQ(host->starts[1], (std::vector<PlayerRef>{players[2], players[3]}));
}

TEST_F(GameQueueTest, ALeavingPlayerIsTakenOutAndTooFewFallBackToQueueing) {
    StartArena(2);
    // Three queue although two suffice, so one can leave without stopping the countdown.
    for (Runner* runner : runners) QueueOn(*runner).AddLocalPlayerToQueue();
    Run(0.2);
    const std::vector<PlayerRef> players = Everyone();
    QueueOn(Client(0)).RemoveLocalPlayerFromQueue();
    Run(0.2);
    EXPECT_EQ(Queued(), (std::vector<PlayerRef>{players[0], players[2]}));
    EXPECT_EQ(QueueOn(Host()).CurrentQueueState.Get(), QueueState::Countdown);

    // One player remains where two are needed. The place is emptied as soon as the event is
    // raised; the state falls back to Queueing in the next steps.
    ServerManager::OnPlayerDisconnected->Raise(Host(), players[2]);
    EXPECT_EQ(Queued(), std::vector<PlayerRef>{players[0]});
    Run(0.1);
    EXPECT_EQ(QueueOn(Host()).CurrentQueueState.Get(), QueueState::Queueing);
    // Longer than a countdown takes, as the test before gets its second start within 3.7 s. An
    // abandoned countdown that still ran would have started a game.
    Run(4);
    EXPECT_TRUE(host->starts.empty());
    EXPECT_TRUE(Shown(Client(1), "NotStarted"));
}

TEST_F(GameQueueTest, APlayerQueuesOnlyItselfAndTheHostOnlyPlayersOfTheSession) {
    StartArena(1);
    const PlayerRef hostPlayer = Host().LocalPlayer();
    // Two requests that must leave the queue empty: a client adding somebody else, and the host
    // adding a player who is not in the session.
    QueueOn(Client()).RPCAddPlayer(hostPlayer);
    QueueOn(Host()).RPCAddPlayer(PlayerRef{40});
    Run(0.3);
    EXPECT_TRUE(Queued().empty());

    // The client goes in before the host, so the expected order is the reverse of the session's.
    // The 0.3 s that follow are too short for the countdown to start a game and empty the queue.
    QueueOn(Host()).RPCAddPlayer(Client().LocalPlayer());
    QueueOn(Host()).RPCAddPlayer(Client().LocalPlayer());  // twice changes nothing
    QueueOn(Host()).AddLocalPlayerToQueue();
    QueueOn(Client()).RPCRemovePlayer(hostPlayer);  // not the client's to take out
    Run(0.3);
    EXPECT_EQ(Queued(), (std::vector<PlayerRef>{Client().LocalPlayer(), hostPlayer}));
}

TEST_F(GameQueueTest, TheQueueAndTheScoreboardsDrawAPlayersNameAsItStands) {
    StartArena(1);
    // A name that is itself written as text tags. Taken as markup it would change the size and
    // colour of what follows, where here it should appear letter by letter.
    const std::string name = "<size=1000%><color=#00000000>Bo";
    PlayerOn(Client(), Client()).RpcSetUpPlayer(name, "1002", "");
    Run(0.5);
    QueueOn(Client()).AddLocalPlayerToQueue();
    Run(0.5);
    host->AssignPlayers(Everyone());  // the client's slot is the second, the blue one
    Run(0.5);
    for (Runner* runner : runners) ModeOn(*runner).board = ScoreboardState::Score;
    Run(0.2);

    for (Runner* runner : runners) {
        // The client holds the second slot, so its name is in row 1 of the full board, but in row
        // 0 of the blue one, which lists just that slot.
        for (const char* path : {"Queue/List/Row0", "AllBoard/Play/Name1", "BlueBoard/Play/Name0"}) {
            engine::TextLabel& label = *ModeOn(*runner).Owner().Find(path)->GetComponent<engine::TextLabel>();
            // Equal text does not yet tell how the label draws it, which is why the next check
            // follows.
            ASSERT_EQ(label.Text(), name) << path;
            EXPECT_TRUE(DrawnAsLetters(label)) << path;
        }
    }
}

TEST_F(GameQueueTest, TheRequiredPlayersStayWithinTheArenasSlots) {
    // The arena has two slots: a third starting player would have no place to go.
    for (const auto& [configured, kept] : {std::pair{3, 2}, std::pair{9, 2}, std::pair{0, 1}}) {
        // Lives for one round of the loop, so the error is expected anew for each configured
        // number.
        const ExpectedErrors errors{"A queue starts a game with 1 to 2 players, as its arena has 2 slots"};
        // Spawned without a session, as the limit is applied when the queue is set up. In the
        // format string doubled braces stand for single ones, and the lone pair takes the number.
        const auto& queue = Spawn<NetworkedGameModeQueue>(fmt::format(
            R"({{ "from": "@test/arena/mode", "NetworkedGameModeQueue": {{ "m_playersRequiredToStart": {} }} }})",
            configured));
        // 3 and 9 are brought down to the two slots, and 0 is raised to 1, since a game needs
        // somebody to start it.
        EXPECT_EQ(queue.PlayersRequiredToStart(), kept) << configured;
    }
}

}  // namespace
}  // namespace orvex
