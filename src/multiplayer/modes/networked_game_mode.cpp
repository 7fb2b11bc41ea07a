/*
 * Runs the common part of a networked arena game: its replicated state, its eight slots and the
 * moves of players in and out. The state authority alone writes the state and its timers; the tick
 * on every peer then feeds the current and previous state to the state machine and refreshes the
 * scoreboards. AssignPlayers fills the slots, StartGame zeroes the scores and makes this mode
 * Current, and EndGame clears Current. Teleports go from the host by RPC to each player's device,
 * which moves its rig and, for a slot, reports Ready back through SetPlayerState.
 */
#include "multiplayer/modes/networked_game_mode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analytics/analytics_service.h"
#include "analytics/events/multiplayer_events.h"
#include "core/config/team_looks.h"
#include "core/logging/logging.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "engine/scene/time.h"
#include "multiplayer/modes/podium.h"
#include "multiplayer/modes/synced_scoreboard.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/players/session_arrivals.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"
#include "player/locomotion/teleport_location.h"
#include "player/rig/player.h"
#include "player/rig/player_boundary.h"

namespace orvex {

using engine::net::PlayerRef;
using engine::net::TickTimer;

DESCRIBE_TYPE(NetworkedGameMode::PlayerData) {
    FIELD(m_faction);
    FIELD(m_transform);
    FIELD(m_podium);
    FIELD(m_effects);
    FIELD(m_localPlayerBoundary);
}

DESCRIBE_TYPE(NetworkedGameMode::SpectatorData) { FIELD(m_transform); }

DESCRIBE_TYPE(NetworkedGameMode) {
    FIELD(m_endGameOnPlayerDisconnect);
    FIELD(m_waitTimePlayerDisconnected);
    FIELD(m_waitTimePlayerCheating);
    FIELD(m_players);
    FIELD(m_spectators);
}

// Set-up and the tick.

void NetworkedGameMode::OnCreate() {
    // Names the mode in the analytics events sent at the start, at the end and when a player
    // disconnects.
    m_gameName = std::string(GetType().Name());
    if (m_players.size() > kSlotCount) {
        Logging::LogError("An arena has eight slots at most; the configuration's others are left out", this);
        // A slot index is used for both m_players and the replicated ActivePlayers, which is
        // walked up to kSlotCount; cutting here keeps the two in step.
        m_players.resize(kSlotCount);
    }
}

void NetworkedGameMode::OnNetworkSpawned() {
    ServerSetState(GameState::Inactive);
    // Only the state authority acts on a leaving player, so the other peers do not subscribe.
    if (HasStateAuthority())
        ServerManager::OnPlayerDisconnected->Subscribe(this, &NetworkedGameMode::HandlePlayerDisconnected);
}

void NetworkedGameMode::OnNetworkDespawned(bool /*hasState*/) {
    ServerManager::OnPlayerDisconnected->Unsubscribe(this, &NetworkedGameMode::HandlePlayerDisconnected);
    ReleaseGame();
}

void NetworkedGameMode::OnDestroy() {
    ServerManager::OnPlayerDisconnected->Unsubscribe(this, &NetworkedGameMode::HandlePlayerDisconnected);
    ReleaseGame();
}

// Runs on despawn and again on destroy, so each step can be repeated: the handles are emptied, the
// performance lock is guarded by its flag, and Current is cleared only if it still names this
// mode, which leaves a game begun by another mode alone.
void NetworkedGameMode::ReleaseGame() {
    m_slotTeleport.Stop();
    m_slotTeleport = {};
    m_exitTeleport.Stop();
    m_exitTeleport = {};
    ReleaseHighPerformance();
    if (Current.Get() == this) Current = nullptr;
}

void NetworkedGameMode::OnNetworkTick() {
    if (HasStateAuthority()) {
        const TickTimer delay = Delay;
        if (delay.Expired(Runner().CurrentTick())) {
            // Cleared before the change: an expired timer would otherwise set DelayedState again
            // on each later tick and pull the mode back out of whatever state followed.
            Delay = TickTimer::None();
            ServerSetState(DelayedState);
        }
    }
    // Read after the delay is handled, so that on the authority the state machine runs a delayed
    // change in the same tick that applies it.
    const int current = static_cast<int>(CurrentState.Get());
    const int previous = static_cast<int>(PreviousState.Get());
    // A peer sees only the states of the snapshots that it takes, and a device that stalls skips some: it still leaves
    // the state that it saw last, so that what play began on it (the slot's boundary that holds its player) ends.
    HasStateAuthority() ? m_stateMachine.Update(current, previous) : m_stateMachine.Follow(current, previous);
    // Taken after the state machine has run, so that the boards show what it changed in this tick.
    const ScoreboardState state = GetScoreboardState();
    // A board may add or drop itself while it is updated.
    const std::vector<Ref<SyncedScoreboard>> boards = m_scoreboards;
    for (const Ref<SyncedScoreboard>& board : boards) {
        if (board) board->UpdateState(state);
    }
}

// State.

void NetworkedGameMode::ServerSetState(GameState state) {
    // Setting the state that it already has does nothing, so PreviousState keeps the state really
    // left: after Inactive to WaitingForPlayers, a second WaitingForPlayers still has Inactive as
    // the previous one.
    if (!HasStateAuthority() || state == CurrentState.Get()) return;
    PreviousState = CurrentState.Get();
    CurrentState = state;
}

// One change at most is pending: a second call replaces both the time and the state of the first.
// A direct ServerSetState does not cancel it; that takes ClearDelayedState.
void NetworkedGameMode::ServerDelaySetState(GameState newState, float delay) {
    if (!HasStateAuthority()) return;
    Delay = TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), delay);
    DelayedState = newState;
}

void NetworkedGameMode::ClearDelayedState() {
    if (!HasStateAuthority()) return;
    Delay = TickTimer::None();
}

void NetworkedGameMode::ServerSetTimer(float seconds) {
    if (!HasStateAuthority()) return;
    Timer = TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), seconds);
}

void NetworkedGameMode::ServerAbort(GameState state, float waitTime) {
    if (!HasStateAuthority()) return;
    // Without this, a change still pending would fire during the abort and replace the abort
    // state.
    ClearDelayedState();
    ServerSetState(state);
    ServerSetTimer(waitTime);
}

int NetworkedGameMode::Countdown() const {
    const TickTimer timer = Timer;
    if (!timer.IsRunning()) return 0;
    // Counted at the tick that the state was read from: a client ticks ahead of the host's newest snapshot, and would
    // count down early and end on 0 while the state it has is still the one that counts.
    const engine::net::Tick now = Runner().LatestServerTick();
    // Rounded up, so 2.1 s left shows 3, and 0 appears only when the time has run out.
    return static_cast<int>(std::ceil(timer.RemainingTime(now, Runner().TickRate())));
}

// Slots and players.

const NetworkedGameMode::PlayerData* NetworkedGameMode::PlayerDataAt(int index) const {
    // Indices also arrive over the network, as the slot in TeleportPlayer does, so a negative or
    // too large one gives null and callers have to check.
    if (index < 0 || index >= static_cast<int>(m_players.size()) || index >= kSlotCount) return nullptr;
    return &m_players[static_cast<std::size_t>(index)];
}

NetworkedGameMode::PlayerNetworkStruct NetworkedGameMode::SlotAt(int index) const {
    if (index < 0 || index >= kSlotCount) return {};
    return ActivePlayers.Get(index);
}

// Null for a reference that names no real player, while this mode is not spawned, and when the
// player's object or component is missing or not spawned. Callers treat all of these alike, as a
// player who is not there.
NetworkPlayer* NetworkedGameMode::FindNetworkPlayer(PlayerRef player) const {
    if (!player.IsRealPlayer() || !IsSpawned()) return nullptr;
    const engine::net::NetworkObject* object = Runner().GetPlayerObject(player);
    if (!object) return nullptr;
    NetworkPlayer* networkPlayer = object->Owner().GetComponent<NetworkPlayer>().Get();
    return networkPlayer && networkPlayer->IsSpawned() ? networkPlayer : nullptr;
}

void NetworkedGameMode::IterateActivePlayers(
    const std::function<void(int, const PlayerNetworkStruct&, NetworkPlayer&)>& action) const {
    for (int i = 0; i < kSlotCount; ++i) {
        // The action gets a copy of the slot, so it may write ActivePlayers while the loop runs,
        // as OnPlayerDisconnected does; a change to a slot has to be written back with Set.
        const PlayerNetworkStruct slot = ActivePlayers.Get(i);
        if (slot.m_playerRef.IsNone()) continue;
        if (NetworkPlayer* player = FindNetworkPlayer(slot.m_playerRef)) action(i, slot, *player);
    }
}

// Unlike the other overload, this one also visits a slot whose player has no spawned object at the
// moment.
void NetworkedGameMode::IterateActivePlayers(const std::function<void(int, const PlayerNetworkStruct&)>& action) const {
    for (int i = 0; i < kSlotCount; ++i) {
        const PlayerNetworkStruct slot = ActivePlayers.Get(i);
        if (!slot.m_playerRef.IsNone()) action(i, slot);
    }
}

// Rewrites all the slots: with three real players, slots 0 to 2 take them, slots 3 to 7 become
// empty, and 3 is returned. Score and state start again from their defaults. Players past the last
// slot are left out. One whose object is not found, or whose slot has no configuration, still
// counts, though it gets no faction and no mode.
int NetworkedGameMode::AssignPlayers(std::span<const PlayerRef> players) {
    int assigned = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const PlayerRef player =
            i < static_cast<int>(players.size()) ? players[static_cast<std::size_t>(i)] : PlayerRef{};
        PlayerNetworkStruct slot;
        slot.m_playerRef = player;
        ActivePlayers.Set(i, slot);
        if (player.IsNone()) continue;
        ++assigned;
        const PlayerData* data = PlayerDataAt(i);
        NetworkPlayer* networkPlayer = FindNetworkPlayer(player);
        if (!data || !networkPlayer) continue;
        networkPlayer->SetFaction(data->m_faction);
        networkPlayer->CurrentGameMode = Id();
        // Once per player, however many games it has played.
        networkPlayer->OnModalDialogStateChanged().Unsubscribe(this, &NetworkedGameMode::OnModalDialogStateChanged);
        networkPlayer->OnModalDialogStateChanged().Subscribe(this, &NetworkedGameMode::OnModalDialogStateChanged);
    }
    return assigned;
}

// Takes the faction and the mode off the players but leaves the slots as they are, so the scores
// can still be read afterwards.
void NetworkedGameMode::UnassignPlayers() {
    IterateActivePlayers([](int, const PlayerNetworkStruct&, NetworkPlayer& player) {
        player.SetFaction(nullptr);
        player.CurrentGameMode = engine::net::NetworkBehaviourId{};
    });
}

std::vector<NetworkedGameMode::FinalScore> NetworkedGameMode::GetFinalScore() const {
    std::vector<FinalScore> scores;
    const int count = std::min(static_cast<int>(m_players.size()), kSlotCount);
    // Lists the configured slots, empty ones too, and each entry points into m_players. Scores of
    // 3, 5 and 5 in slots 0 to 2 come out as slots 1, 2, 0.
    for (int i = 0; i < count; ++i) {
        scores.push_back({i, &m_players[static_cast<std::size_t>(i)], ActivePlayers.Get(i)});
    }
    // Equal scores keep slot order.
    std::ranges::sort(scores, [](const FinalScore& a, const FinalScore& b) {
        return a.m_player.m_score != b.m_player.m_score ? a.m_player.m_score > b.m_player.m_score
                                                        : a.m_index < b.m_index;
    });
    return scores;
}

// The game.

void NetworkedGameMode::StartGame(std::span<const PlayerRef> /*players*/) {
    // Set before OnStartGame is raised, so that its handlers can already reach the game through
    // Current, which AppleHeadServerBoundary::Initialize depends on.
    Current = this;
    m_gameStartTime = engine::Time::UnscaledNow();
    for (int i = 0; i < kSlotCount; ++i) {
        // Read, changed and written back, so that the slot's player and state survive the reset of
        // its score.
        PlayerNetworkStruct slot = ActivePlayers.Get(i);
        slot.m_score = 0;
        ActivePlayers.Set(i, slot);
    }
    Analytics::Events::MultiplayerGameStart event;
    event.name = m_gameName;
    Analytics::AnalyticsService::EmitEvent(event);
    OnStartGame->Raise(*this);
}

void NetworkedGameMode::EndGame() {
    if (IsSpawned()) {
        // Goes through the session's players rather than the slots, so that a player whose slot
        // was emptied or given away since AssignPlayers is unsubscribed too.
        for (const PlayerRef player : Runner().ActivePlayers()) {
            if (NetworkPlayer* networkPlayer = FindNetworkPlayer(player)) {
                networkPlayer->OnModalDialogStateChanged().Unsubscribe(this,
                                                                       &NetworkedGameMode::OnModalDialogStateChanged);
            }
        }
    }
    // Cleared before OnEndGame is raised: its handlers no longer find this game as the current one
    // and have to use the mode that they are handed.
    if (Current.Get() == this) Current = nullptr;
    OnEndGame->Raise(*this);
}

void NetworkedGameMode::EmitEndGameEvent() const {
    // A null event means that nothing is sent. The duration counts from StartGame in unscaled
    // time, so a changed time scale does not alter it.
    const std::unique_ptr<Analytics::Events::MultiplayerGameEnd> event = CreateGameEndEvent();
    if (!event) return;
    event->name = m_gameName;
    event->duration = engine::Time::UnscaledNow() - m_gameStartTime;
    Analytics::AnalyticsService::EmitEvent(*event);
}

void NetworkedGameMode::HandlePlayerDisconnected(engine::net::Runner& runner, PlayerRef player) {
    // Every runner's leaving players are told through the one event; only this mode's session matters here.
    if (!IsSpawned() || &runner != &Runner() || !HasStateAuthority()) return;
    OnPlayerDisconnected(runner, player);
}

void NetworkedGameMode::OnPlayerDisconnected(engine::net::Runner& /*runner*/, PlayerRef player) {
    IterateActivePlayers([&](int index, const PlayerNetworkStruct& slot, NetworkPlayer& networkPlayer) {
        if (slot.m_playerRef != player) return;
        Analytics::Events::MultiplayerGamePlayerDisconnected event;
        event.name = m_gameName;
        event.player = networkPlayer.AnalyticsId;
        Analytics::AnalyticsService::EmitEvent(event);
        // Emptied whether or not the game ends for it, so that later loops over the slots pass the
        // leaver by; its score goes with the slot.
        ActivePlayers.Set(index, PlayerNetworkStruct{});
        if (m_endGameOnPlayerDisconnect)
            ServerAbort(GameState::AbortingPlayersDisconnected, m_waitTimePlayerDisconnected);
    });
}

void NetworkedGameMode::OnModalDialogStateChanged(NetworkPlayer& /*player*/, bool /*modalActive*/) {}

// Teleports.

void NetworkedGameMode::TeleportPlayersToArena() {
    if (!HasStateAuthority()) return;
    IterateActivePlayers([&](int index, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        player.LocomotionBlock = true;
        player.GrabBlock = true;
        player.SettingsBlock = true;
        if (const PlayerData* data = PlayerDataAt(index); data && data->m_transform) {
            player.ExpectArrival(data->m_transform->Position());
        }
        RpcTeleportPlayer.ToPlayer(slot.m_playerRef, AreaType::SocialHubArena, static_cast<std::int32_t>(index));
    });
}

void NetworkedGameMode::TeleportPlayersExit() {
    if (!HasStateAuthority()) return;
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        player.LocomotionBlock = false;
        player.GrabBlock = false;
        player.SettingsBlock = false;
        ExpectArrival(player, AreaType::SocialHubInteriorArenaExit);
        RpcTeleport.ToPlayer(slot.m_playerRef, AreaType::SocialHubInteriorArenaExit);
    });
    // Spectators hold no slot, so the loop above does not reach them. TeleportPlayersToArena puts
    // no blocks on them, so there are none to lift here.
    for (const SpectatorData& spectator : m_spectators) {
        if (!spectator.Player.IsRealPlayer()) continue;
        if (NetworkPlayer* player = FindNetworkPlayer(spectator.Player)) {
            ExpectArrival(*player, AreaType::SocialHubInteriorArenaExit);
        }
        RpcTeleport.ToPlayer(spectator.Player, AreaType::SocialHubInteriorArenaExit);
    }
}

void NetworkedGameMode::ExpectArrival(NetworkPlayer& player, AreaType area) {
    // Where the player's own `Teleport` puts it: its spot of the area, or the area's place.
    Ref<Object> place = SpotFor(area, player.InputAuthority());
    if (!place) {
        const std::optional<TeleportLocation::Data> location = TeleportLocation::FindTeleportLocation(area);
        if (location) place = location->m_locationTransform;
    }
    if (place) player.ExpectArrival(place->Position());
}

// Asked anew at each use rather than kept, since the answer changes when the local network player
// gets or loses its rig.
Ref<Player> NetworkedGameMode::LocalRig() const {
    if (NetworkPlayer* local = FindNetworkPlayer(Runner().LocalPlayer())) {
        if (const Ref<orvex::LocalPlayer> rig = local->LocalPlayer()) return rig;
    }
    return Player::Instance;
}

// Null when the area has no location or no SessionArrivals; ExpectArrival then falls back on the
// area's own place. The host asks this for each player and the player's device asks it for itself,
// so both have to come to the same spot.
Ref<Object> NetworkedGameMode::SpotFor(AreaType area, PlayerRef player) {
    const std::optional<TeleportLocation::Data> location = TeleportLocation::FindTeleportLocation(area);
    if (!location || !location->m_locationTransform) return nullptr;
    const Ref<SessionArrivals> spread = location->m_locationTransform->GetComponent<SessionArrivals>();
    return spread ? spread->SpotFor(player) : nullptr;
}

// The teleport orders pass through here before they do anything else; an area not listed is
// refused and logged with its sender. A new area of the session has to be added to the cases, or
// orders to it are dropped.
bool NetworkedGameMode::IsSessionTeleport(const engine::net::RpcInfo& info, AreaType area) {
    switch (area) {
        case AreaType::SocialHubInterior:
        case AreaType::SocialHubArena:
        case AreaType::SocialHubInteriorArenaExit: return true;
        default:
            RefusalLog::Shared().Refused(info.source, "a teleport out of the session", EnumName(area));
            return false;
    }
}

void NetworkedGameMode::Teleport(const engine::net::RpcInfo& info, AreaType area) {
    if (!IsSessionTeleport(info, area)) return;
    // An order that comes while the arena teleport is still under way goes once that one has ended.
    m_exitTeleport.Stop();
    m_exitTeleport = StartRoutine(TeleportAfter(m_slotTeleport, area));
    if (area == AreaType::SocialHubInteriorArenaExit || area == AreaType::SocialHubArena) ReleaseHighPerformance();
    // Reverses what TeleportPlayer set on the other players of the game; the local player is
    // passed over in both.
    const PlayerRef local = Runner().LocalPlayer();
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        if (slot.m_playerRef != local) player.SetVoiceChatMode(false);
    });
}

void NetworkedGameMode::TeleportPlayer(const engine::net::RpcInfo& info, AreaType area, std::int32_t teamId) {
    if (!IsSessionTeleport(info, area)) return;
    // Here teamId is a slot index. It is checked before anything is stopped, so an order for a
    // slot that does not exist leaves a running teleport alone.
    const PlayerData* data = PlayerDataAt(teamId);
    if (!data) {
        Logging::LogWarning(
            "A teleport into the arena named slot " + std::to_string(teamId) + ", which this arena does not have",
            this);
        return;
    }
    m_slotTeleport.Stop();
    m_slotTeleport = StartRoutine(TeleportIntoSlot(m_exitTeleport, area, data->m_transform));
    // Of the areas that IsSessionTeleport admits, only SocialHubArena passes this test. The flag
    // set below tells ReleaseHighPerformance that there is a lock to give back.
    if (area != AreaType::SocialHubInterior && area != AreaType::SocialHubInteriorArenaExit &&
        Platform::ProviderBase::Instance) {
        Platform::ProviderBase::Instance->HighPerformanceModeCPU.Lock(
            this, Platform::ProviderBase::HighPerformanceType::High);
        m_holdsHighPerformance = true;
    }
    const PlayerRef local = Runner().LocalPlayer();
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        if (slot.m_playerRef != local) player.SetVoiceChatMode(true);
    });
}

// The rig is looked up again on each frame, since it may be replaced during the wait. With no rig
// the wait ends at once, so callers check for null themselves.
Routine NetworkedGameMode::UntilTheRigIsFree(RoutineHandle earlier) {
    if (earlier) co_await earlier;
    // A rig ignores a teleport while another runs.
    for (Ref<Player> rig = LocalRig(); rig && rig->IsTeleporting(); rig = LocalRig()) co_await NextFrame();
}

Routine NetworkedGameMode::TeleportIntoSlot(RoutineHandle earlier, AreaType area, Ref<Object> location) {
    // Wait for the teleport under way, so that the arena's own teleport is the one whose end reports this player ready.
    co_await UntilTheRigIsFree(earlier);
    const Ref<Player> rig = LocalRig();
    if (!rig) co_return;
    // Shared, since the rig's teleport may outlive this routine.
    const auto moved = std::make_shared<bool>(false);
    TeleportOptions options;
    options.customLocation = location;
    options.onTeleport = Callback<>(this, [moved] { *moved = true; });
    rig->Teleport(area, std::move(options));
    while (!*moved && rig && rig->IsTeleporting()) co_await NextFrame();
    // Still false when the rig went away or stopped teleporting without calling back; the player
    // is then not reported Ready, since it never arrived.
    if (*moved) OnTeleportCompleted();
}

Routine NetworkedGameMode::TeleportAfter(RoutineHandle earlier, AreaType area) {
    co_await UntilTheRigIsFree(earlier);
    const Ref<Player> rig = LocalRig();
    if (!rig) co_return;
    // The players of a game come back together: each to a spot of its own where the area has them.
    TeleportOptions options;
    options.customLocation = SpotFor(area, Runner().LocalPlayer());
    rig->Teleport(area, std::move(options));
}

// The mode may have despawned while the rig was moving, and the report needs its runner.
void NetworkedGameMode::OnTeleportCompleted() {
    if (!IsSpawned()) return;
    RpcSetPlayerState(Runner().LocalPlayer(), PlayerState::Ready);
}

// Spectators hold no slot, so no state is reported on arrival, unlike after TeleportIntoSlot.
void NetworkedGameMode::TeleportSpectator(const engine::net::RpcInfo& info, AreaType area, std::int32_t spectatorId) {
    if (!IsSessionTeleport(info, area)) return;
    if (spectatorId < 0 || spectatorId >= static_cast<int>(m_spectators.size())) {
        Logging::LogWarning(
            "A spectator's teleport named place " + std::to_string(spectatorId) + ", which this arena does not have",
            this);
        return;
    }
    TeleportOptions options;
    options.customLocation = m_spectators[static_cast<std::size_t>(spectatorId)].m_transform;
    if (const Ref<Player> rig = LocalRig()) rig->Teleport(area, std::move(options));
}

void NetworkedGameMode::SetPlayerState(const engine::net::RpcInfo& info, PlayerRef player, PlayerState state) {
    // Only the player named, or the host, may say how a player stands, and only of a player of the session.
    const bool fromHost = info.source == Runner().LocalPlayer();
    // The state comes with the RPC and may be neither of the two values, so it is checked before
    // it can reach a slot.
    const bool known = state == PlayerState::Invalid || state == PlayerState::Ready;
    if ((!fromHost && info.source != player) || !Runner().IsPlayerValid(player) || !known) {
        Logging::LogWarning(
            "Refused player " + std::to_string(info.source.raw) + "'s report on player " + std::to_string(player.raw),
            this);
        return;
    }
    // A player of the session who holds no slot changes nothing here. The slot is written back
    // whole, which keeps its score.
    for (int i = 0; i < kSlotCount; ++i) {
        PlayerNetworkStruct slot = ActivePlayers.Get(i);
        if (slot.m_playerRef != player) continue;
        slot.m_state = state;
        ActivePlayers.Set(i, slot);
    }
}

// Gives back only a lock that TeleportPlayer took, and only once, however often Teleport and
// ReleaseGame call this.
void NetworkedGameMode::ReleaseHighPerformance() {
    if (!m_holdsHighPerformance) return;
    m_holdsHighPerformance = false;
    if (Platform::ProviderBase::Instance) Platform::ProviderBase::Instance->HighPerformanceModeCPU.Release(this);
}

}  // namespace orvex
