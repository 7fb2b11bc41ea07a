/*
 * Runs an arena game in which one player carries an apple on the head and a shield, scoring for as
 * long as that lasts, while the others get bows to shoot it off. The host drives the state
 * machine: its update hooks watch the timers and scores and ask for the next state, while hooks on
 * the other peers only change what is shown. The carrier is recorded twice, as the active flag in
 * the slots and as ActivePlayerIndex, and both must name the same slot. Cutting the apple, by an
 * arrow or by the mode itself, leads to OnAppleSliced, which picks the next carrier, announces it
 * and has AssignGrabbables hand out shield, bow and apple. An apple lost by leaving the arena
 * takes the same path, but its replacement comes a second later.
 */
#include "multiplayer/modes/apple_head_game_mode.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/events/multiplayer_events.h"
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/config/team_looks.h"
#include "core/logging/logging.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "engine/scene/time.h"
#include "engine/text/text_graphic.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/modes/apple_head_server_boundary.h"
#include "multiplayer/modes/podium.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/players/player_data.h"
#include "player/rig/player_boundary.h"

namespace orvex {

using engine::net::PlayerRef;
using engine::net::TickTimer;
using GameState = NetworkedGameMode::GameState;

DESCRIBE_TYPE(AppleHeadGameMode) {
    FIELD(m_fruitConfig);
    FIELD(m_shieldTemplate);
    FIELD(m_unlockableListBows);
    FIELD(m_bowConfig);
    FIELD(m_minScoreToWin);
    FIELD(m_scoreSpeed);
    FIELD(m_waitTimeBeforeStartSequence);
    FIELD(m_waitTimePodiumMovement);
    FIELD(m_waitTimeStartGame);
    FIELD(m_waitTimeGameOver);
    FIELD(m_waitTimeGameOverScore);
    FIELD(m_waitTimeReturnToLobby);
    FIELD(m_playerTextHolder);
    FIELD(m_playerTextName);
    FIELD(m_cheatingMessageTextHolder);
    FIELD(m_playerTextNameAppleGiven);
    FIELD(m_playerOutOfBoundText);
    FIELD(m_playerOutOfBoundLocalizedString);
    FIELD(m_gameOverEffect);
    FIELD(m_countDownSound);
    FIELD(m_countDownReturnToLobbySound);
    FIELD(m_appleGetSound);
    FIELD(m_appleLoseSound);
    FIELD(m_appleShotSound);
    OPERATION(SliceCurrentApple);
}

namespace {

// The state machine is indexed by number, so the enum value is cast here in one place.
constexpr int State(GameState state) { return static_cast<int>(state); }

}  // namespace

// Set-up.

void AppleHeadGameMode::OnCreate() {
    NetworkedGameMode::OnCreate();
    m_appleHeadServerBoundary = GetComponent<AppleHeadServerBoundary>();
}

void AppleHeadGameMode::OnNetworkSpawned() {
    NetworkedGameMode::OnNetworkSpawned();
    DisableLocalBoundaries();
    RegisterHooks();
}

void AppleHeadGameMode::OnNetworkDespawned(bool hasState) {
    // This event belongs to the boundary class and not to an instance, so it can outlive this
    // mode; a subscription left behind would call into a despawned one.
    AppleHeadServerBoundary::OnPlayerLeftBoundary->Unsubscribe(this, &AppleHeadGameMode::OnPlayerLeftBoundary);
    m_delayedAssignment.Stop();
    // Stopping is not enough: the handle is also emptied, because OnPlayerDisconnected reads a set
    // handle as a hand-out still to come.
    m_delayedAssignment = {};
    m_currentApple = nullptr;
    NetworkedGameMode::OnNetworkDespawned(hasState);
}

void AppleHeadGameMode::RegisterHooks() {
    StateMachine& states = States();
    // The hooks of an earlier session go: a mode is spawned once for each.
    for (int state = State(GameState::Inactive); state <= State(GameState::AbortingPlayersCheating); ++state)
        states[state] = {};
    // These hooks change the game's state or what players hold, so only the host gets them. The
    // ones set after this block are for all peers.
    if (HasStateAuthority()) {
        states[State(GameState::WaitingForPlayers)].m_onEnter = Callback<int>(this, [this](int) { DespawnAll(); });
        states[State(GameState::WaitingForPlayers)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnWaitingForPlayersUpdate);
        states[State(GameState::StartGameSequence)].m_onEnter =
            Callback<int>(this, &AppleHeadGameMode::OnStartGameSequenceEnter);
        states[State(GameState::StartGameSequence)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnStartGameSequenceUpdate);
        states[State(GameState::Playing)].m_onUpdate = Callback<>(this, &AppleHeadGameMode::OnPlayingUpdate);
        states[State(GameState::GameOver)].m_onEnter = Callback<int>(this, &AppleHeadGameMode::OnGameOverEnter);
        states[State(GameState::GameOver)].m_onUpdate = Callback<>(this, &AppleHeadGameMode::OnGameOverUpdate);
        states[State(GameState::GameOverScore)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnGameOverScoreUpdate);
        states[State(GameState::ReturnToLobby)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnReturnToLobbyUpdate);
        states[State(GameState::AbortingPlayersDisconnected)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnAbortUpdate);
        states[State(GameState::AbortingPlayersCheating)].m_onUpdate =
            Callback<>(this, &AppleHeadGameMode::OnAbortUpdate);
        states[State(GameState::EndGame)].m_onEnter = Callback<int>(this, &AppleHeadGameMode::OnEndGameEnter);
    }
    // Entering play: the host's set-up first, then every peer's boundaries.
    const bool host = HasStateAuthority();
    // The authority is captured as it stands at registration. The local boundaries are set even
    // when the host's part has just aborted the game; the exit hook turns them off again.
    states[State(GameState::Playing)].m_onEnter = Callback<int>(this, [this, host](int from) {
        if (host) OnPlayingEnterHost(from);
        SetLocalBoundaries(from);
    });
    // Who has the apple, and who left the arena with it, is news of play alone: over the end and the final scores it
    // would name a carrier that there no longer is.
    states[State(GameState::Playing)].m_onExit = Callback<int>(this, [this](int to) {
        DisableLocalBoundaries(to);
        for (const Ref<Object>& message : {m_playerTextHolder, m_cheatingMessageTextHolder}) {
            if (message) message->SetActive(false);
        }
    });
    states[State(GameState::GameOverScore)].m_onEnter = Callback<int>(this, &AppleHeadGameMode::OnGameOverScoreEnter);
    states[State(GameState::Inactive)].m_onEnter = Callback<int>(this, &AppleHeadGameMode::OnInactiveEnter);
}

// The start.

void AppleHeadGameMode::StartGame(std::span<const PlayerRef> players) {
    // Resets what the last game left before any player is assigned: the shot counts, the countdown
    // memory and the apple. Players are assigned before they are teleported, and the state changes
    // before the base's StartGame runs.
    if (!HasStateAuthority()) return;
    m_analyticsApplesShot.clear();
    m_lastCountdown = -1;
    m_currentApple = nullptr;
    AssignPlayers(players);
    TeleportPlayersToArena();
    ServerSetState(GameState::WaitingForPlayers);
    NetworkedGameMode::StartGame(players);
    // Unsubscribing first keeps it at one subscription, so a player leaving the arena is not
    // handled twice after a restart.
    AppleHeadServerBoundary::OnPlayerLeftBoundary->Unsubscribe(this, &AppleHeadGameMode::OnPlayerLeftBoundary);
    AppleHeadServerBoundary::OnPlayerLeftBoundary->Subscribe(this, &AppleHeadGameMode::OnPlayerLeftBoundary);
    if (m_appleHeadServerBoundary) m_appleHeadServerBoundary->Initialize();
}

int AppleHeadGameMode::AssignPlayers(std::span<const PlayerRef> players) {
    const int count = NetworkedGameMode::AssignPlayers(players);
    // Relies on the base filling the slots from 0: with three players the first carrier is slot 0,
    // 1 or 2. With nobody assigned no random number is drawn, and slot 0 is named.
    SetCarrierSlot(count > 0 ? engine::RandomIndex(static_cast<std::size_t>(count)) : 0);
    // A podium whose slot stays empty forgets its last player, whose rig it would lift otherwise.
    for (int i = 0; i < static_cast<int>(m_players.size()); ++i) {
        const PlayerData* data = PlayerDataAt(i);
        if (data && data->m_podium) data->m_podium->SetPlayer(FindNetworkPlayer(SlotAt(i).m_playerRef));
    }
    return count;
}

// The one place that moves the flag and ActivePlayerIndex together. Each slot is a copy that must
// be written back with Set to change the networked state. Passing -1 clears all the flags.
void AppleHeadGameMode::SetCarrierSlot(int slot) {
    for (int i = 0; i < kSlotCount; ++i) {
        PlayerNetworkStruct each = ActivePlayers.Get(i);
        each.SetActive(i == slot);
        ActivePlayers.Set(i, each);
    }
    ActivePlayerIndex = slot;
}

int AppleHeadGameMode::SlotOf(PlayerRef player) const {
    // An empty slot holds a player reference that is none, so looking for none would otherwise
    // return the first empty slot.
    if (player.IsNone()) return -1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (ActivePlayers.Get(i).m_playerRef == player) return i;
    }
    return -1;
}

// The host's hooks.

void AppleHeadGameMode::OnWaitingForPlayersUpdate() {
    // This hook runs once more in the tick that first sees another state: an abort must stay one.
    if (CurrentState.Get() != GameState::WaitingForPlayers || HasDelayedState()) return;
    // Both flags are needed: with no players allReady stays true, and only anyone keeps an empty
    // arena from starting. The pending delayed state checked above keeps the request from being
    // repeated each tick.
    bool allReady = true;
    bool anyone = false;
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot) {
        anyone = true;
        if (slot.m_state != PlayerState::Ready) allReady = false;
    });
    if (anyone && allReady) ServerDelaySetState(GameState::StartGameSequence, m_waitTimeBeforeStartSequence);
}

void AppleHeadGameMode::OnStartGameSequenceEnter(int /*from*/) {
    ServerSetTimer(m_waitTimeStartGame);
    // Runs beside the state's own Timer from the same tick. Only that Timer moves the game on to
    // Playing.
    PodiumTimer = TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), m_waitTimePodiumMovement);
}

void AppleHeadGameMode::OnStartGameSequenceUpdate() {
    if (CurrentState.Get() != GameState::StartGameSequence) return;
    if (Timer.Get().Expired(Runner().CurrentTick())) ServerSetState(GameState::Playing);
}

void AppleHeadGameMode::OnPlayingEnterHost(int /*from*/) {
    // Checked before anything is handed out: with everybody outside there is no one to give the
    // apple to, so the game aborts without shields, bows or an apple.
    if (m_appleHeadServerBoundary && m_appleHeadServerBoundary->AreAllPlayerOutsideOfBoundary()) {
        AbortForCheating();
        return;
    }
    const PlayerRef carrier = Carrier().m_playerRef;
    // The randomly drawn carrier may have left the arena during the countdown. Someone inside
    // replaces them, and the loop turns that player into a slot number, keeping the first match.
    if (m_appleHeadServerBoundary && !m_appleHeadServerBoundary->IsPlayerInsideBoundary(carrier)) {
        const PlayerRef inside = m_appleHeadServerBoundary->GetRandomPlayerInsideBoundary();
        int found = -1;
        IterateActivePlayers([&](int index, const PlayerNetworkStruct& slot, NetworkPlayer&) {
            if (slot.m_playerRef == inside && found < 0) found = index;
        });
        SetCarrierSlot(found);
    }
    // Comes after the carrier is settled, because the active flags decide who gets the shield and
    // who a bow.
    AssignGrabbables();
    // Everyone is told, and hears from where, who has the first apple, as later with each shot: play is short, and an
    // archer who first has to look for it may never shoot.
    if (const PlayerRef first = Carrier().m_playerRef; !first.IsNone()) RpcAppleShot(first, first, true);
}

void AppleHeadGameMode::OnPlayingUpdate() {
    if (CurrentState.Get() != GameState::Playing) return;
    const int carrier = ActivePlayerIndex;
    PlayerNetworkStruct slot = SlotAt(carrier);
    // A slot that its player has left scores nothing.
    if (!slot.m_playerRef.IsNone()) {
        // Scales with the tick length, so the tick rate does not change the result: at speed 1 and
        // 60 ticks a second each tick adds 1/60, or one point a second.
        slot.m_score += Runner().DeltaTime() * m_scoreSpeed;
        ActivePlayers.Set(carrier, slot);
    }
    for (int i = 0; i < kSlotCount; ++i) {
        // The comparison is strict: with a target of 60, a score of exactly 60 plays on and the
        // next gain ends the game. The score is written above, so the tick that passes the target
        // also ends play.
        if (ActivePlayers.Get(i).m_score > m_minScoreToWin) {
            // The timer is set before the state changes, so that the next state's update finds a
            // fresh timer and not an expired one. The later steps follow the same order.
            ServerSetTimer(m_waitTimeGameOver);
            ServerSetState(GameState::GameOver);
            return;
        }
    }
}

void AppleHeadGameMode::OnGameOverEnter(int /*from*/) {
    // Takes away what the players hold as soon as play ends, so no shot can be made while the
    // scores are shown.
    DespawnAll();
    if (m_appleHeadServerBoundary) m_appleHeadServerBoundary->Reset();
}

void AppleHeadGameMode::OnGameOverUpdate() {
    // The state is checked as well as the timer, because the hook can still run in the tick that
    // has moved on; it would otherwise overwrite the newer state.
    if (CurrentState.Get() != GameState::GameOver || !Timer.Get().Expired(Runner().CurrentTick())) return;
    ServerSetTimer(m_waitTimeGameOverScore);
    ServerSetState(GameState::GameOverScore);
}

void AppleHeadGameMode::OnGameOverScoreUpdate() {
    if (CurrentState.Get() != GameState::GameOverScore || !Timer.Get().Expired(Runner().CurrentTick())) return;
    ServerSetTimer(m_waitTimeReturnToLobby);
    ServerSetState(GameState::ReturnToLobby);
}

void AppleHeadGameMode::OnReturnToLobbyUpdate() {
    if (CurrentState.Get() != GameState::ReturnToLobby) return;
    if (Timer.Get().Expired(Runner().CurrentTick())) ServerSetState(GameState::EndGame);
}

// Serves both abort states. It goes straight to EndGame, so an aborted game skips the final scores
// and the return countdown.
void AppleHeadGameMode::OnAbortUpdate() {
    const GameState state = CurrentState;
    if (state != GameState::AbortingPlayersDisconnected && state != GameState::AbortingPlayersCheating) return;
    if (Timer.Get().Expired(Runner().CurrentTick())) ServerSetState(GameState::EndGame);
}

void AppleHeadGameMode::OnEndGameEnter(int /*from*/) { EndGame(); }

void AppleHeadGameMode::AbortForCheating() {
    // Several callers can report an empty arena; outside Playing the report is ignored, so it
    // cannot replace an ending already under way.
    if (CurrentState.Get() != GameState::Playing) return;
    ServerAbort(GameState::AbortingPlayersCheating, m_waitTimePlayerCheating);
}

// The end.

void AppleHeadGameMode::EndGame() {
    // The order matters. The log reads PreviousState, so it must come before the change to
    // Inactive. The log, the despawning and the analytics event all look players up through their
    // slots, so they must run before UnassignPlayers empties them.
    if (!HasStateAuthority()) return;
    m_delayedAssignment.Stop();
    m_delayedAssignment = {};
    LogTheEnd();
    DespawnAll();
    EmitEndGameEvent();
    TeleportPlayersExit();
    UnassignPlayers();
    ServerSetState(GameState::Inactive);
    NetworkedGameMode::EndGame();
    AppleHeadServerBoundary::OnPlayerLeftBoundary->Unsubscribe(this, &AppleHeadGameMode::OnPlayerLeftBoundary);
}

void AppleHeadGameMode::LogTheEnd() const {
    // The state before the end says why the game ended.
    const GameState before = PreviousState;
    std::string reason;
    switch (before) {
        case GameState::ReturnToLobby: reason = fmt::format("a score passed {:g}", m_minScoreToWin); break;
        case GameState::AbortingPlayersDisconnected: reason = "aborted, too few players were left"; break;
        case GameState::AbortingPlayersCheating: reason = "aborted, nobody stood inside the arena"; break;
        default: reason = fmt::format("from {}", engine::EnumName(before)); break;
    }
    std::string scores;
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        // Builds a list such as "Red 12.0, Blue 7.5"; the separator is left out for the first
        // entry.
        scores += fmt::format("{}{} {:.1f}", scores.empty() ? "" : ", ", player.PlainName(), slot.m_score);
    });
    const float seconds = engine::Time::UnscaledNow() - GameStartTime();
    Logging::Log(fmt::format("The arena game ended {:.1f} s after it began: {}; scores: {}", seconds, reason,
                             scores.empty() ? "none" : scores),
                 this);
}

std::unique_ptr<Analytics::Events::MultiplayerGameEnd> AppleHeadGameMode::CreateGameEndEvent() const {
    auto event = std::make_unique<Analytics::Events::MultiplayerGameEndAppleHead>();
    const std::vector<FinalScore> ranking = GetFinalScore();
    // Reports at most three places and takes the ranking as best first. A player who can no longer
    // be found leaves that place's fields untouched; the players behind do not move up.
    for (std::size_t rank = 0; rank < 3 && rank < ranking.size(); ++rank) {
        const PlayerNetworkStruct& slot = ranking[rank].m_player;
        const NetworkPlayer* player = FindNetworkPlayer(slot.m_playerRef);
        if (!player) continue;
        // Looked up with find because the method is const and operator[] would insert an entry.
        // Nobody who never got an apple by a shot has an entry, so they report 0.
        const auto shot = m_analyticsApplesShot.find(slot.m_playerRef);
        const int apples = shot == m_analyticsApplesShot.end() ? 0 : shot->second;
        if (rank == 0) {
            event->player01 = player->AnalyticsId;
            event->score01 = slot.m_score;
            event->applesShot01 = apples;
        } else if (rank == 1) {
            event->player02 = player->AnalyticsId;
            event->score02 = slot.m_score;
            event->applesShot02 = apples;
        } else {
            event->player03 = player->AnalyticsId;
            event->score03 = slot.m_score;
            event->applesShot03 = apples;
        }
    }
    return event;
}

// What the scoreboards and bows ask.

ScoreboardState AppleHeadGameMode::GetScoreboardState() const {
    // Both playing states show the score. States not named here, such as Inactive and EndGame,
    // show nothing.
    switch (CurrentState.Get()) {
        case GameState::WaitingForPlayers: return ScoreboardState::WaitingForPlayers;
        case GameState::StartGameSequence: return ScoreboardState::Countdown;
        case GameState::Playing:
        case GameState::PlayingScored: return ScoreboardState::Score;
        case GameState::GameOver: return ScoreboardState::GameOver;
        case GameState::GameOverScore: return ScoreboardState::GameOverScore;
        case GameState::AbortingPlayersDisconnected: return ScoreboardState::PlayerDisconnected;
        case GameState::ReturnToLobby: return ScoreboardState::ReturnToLobby;
        case GameState::AbortingPlayersCheating: return ScoreboardState::AbortingPlayersCheating;
        default: return ScoreboardState::None;
    }
}

float AppleHeadGameMode::GetScoreboardProgress(const PlayerNetworkStruct& player) const {
    // A target of zero or less counts as reached, which also avoids dividing by zero. Otherwise 15
    // of 60 gives 0.25, and a score past the target is held at 1.
    if (m_minScoreToWin <= 0) return 1;
    return std::clamp(player.m_score / m_minScoreToWin, 0.0f, 1.0f);
}

bool AppleHeadGameMode::TryGetBowConfig(const NetworkBow& /*bow*/, NetworkBowConfig& config) const {
    config = m_bowConfig;
    return true;
}

// What the players hold.

void AppleHeadGameMode::AssignGrabbables() {
    // Brings each player's hands in line with the active flags: the carrier gets a shield and a
    // new apple, the others a bow. Call it only once the flags are right. A return inside the
    // loop's lambda skips that player, not the rest.
    if (!HasStateAuthority()) return;
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        const Ref<NetworkHand> undominant = player.UndominantHand();
        // A player who is leaving still has a slot, but would take a bow away with its hands.
        if (!undominant || slot.m_playerRef == m_leavingPlayer) return;
        const PlayerRef key = slot.m_playerRef;
        if (!slot.IsActive()) {
            const Ref<NetworkGrabbable> held = undominant->CurrentGrabbable();
            // An archer who already holds a bow keeps it, so a shot does not replace the bows of
            // players whose role is unchanged. A former carrier still holds the shield, and goes
            // on to have it swapped.
            if (held && held->GetComponent<NetworkBow>()) return;
            if (player.LeftNetworkHand()) player.Despawn(*player.LeftNetworkHand());
            if (player.RightNetworkHand()) player.Despawn(*player.RightNetworkHand());
            if (!m_unlockableListBows) return;
            const Ref<orvex::PlayerData> data = player.PlayerData();
            // The inventory is read only from spawned data. The bow assigned to the left hand is
            // used whichever hand is the undominant one.
            const std::string bow =
                data && data->IsSpawned() ? data->Inventory.Get().m_bowAssignment.m_leftHand.ToString() : "";
            NetworkGrabbable* spawned = player.SpawnInHand(*undominant, *m_unlockableListBows, bow);
            // Remembers what was handed out, and that it is no shield, for
            // OnModalDialogStateChanged. The entry is replaced even if the spawn gave nothing, so
            // it cannot point at an older item.
            m_playersLastUsedGrabbable[key] = {spawned, false};
            if (spawned) spawned->RestingTimeBeforeRecycle = 80;
            return;
        }
        if (player.LeftNetworkHand()) player.Despawn(*player.LeftNetworkHand());
        if (player.RightNetworkHand()) player.Despawn(*player.RightNetworkHand());
        NetworkGrabbable* shield = m_shieldTemplate ? player.SpawnInHand(*undominant, *m_shieldTemplate) : nullptr;
        m_playersLastUsedGrabbable[key] = {shield, true};
        if (shield) shield->RestingTimeBeforeRecycle = 80;
        // Emptied first, so a missing config or head socket leaves no apple instead of the
        // previous one.
        m_currentApple = nullptr;
        if (m_fruitConfig && player.SocketHead()) m_currentApple = player.Spawn(*player.SocketHead(), *m_fruitConfig);
        // The new apple starts without a forfeit mark. If the mark stayed, the next fair shot
        // would be announced as an apple given away.
        m_playerOutOfBoundSlice = {};
        if (m_currentApple) WatchApple(*m_currentApple);
    });
}

Routine AppleHeadGameMode::AssignGrabbablesAfterDelay() {
    co_await Seconds(1);
    // The handle is emptied before the hand-out, so it is set only while one is pending. The state
    // is checked because the game may have ended during the second's wait.
    m_delayedAssignment = {};
    if (CurrentState.Get() == GameState::Playing) AssignGrabbables();
}

void AppleHeadGameMode::DespawnAll() {
    if (!HasStateAuthority()) return;
    IterateActivePlayers([&](int, const PlayerNetworkStruct& slot, NetworkPlayer& player) {
        // Forgets the handed-out item, so that closing a dialog after play does not put it back
        // into a hand. Emptying the head socket takes the apple away with the rest.
        m_playersLastUsedGrabbable[slot.m_playerRef] = {};
        if (player.LeftNetworkHand()) player.Despawn(*player.LeftNetworkHand());
        if (player.RightNetworkHand()) player.Despawn(*player.RightNetworkHand());
        if (player.SocketHead()) player.Despawn(*player.SocketHead());
    });
}

void AppleHeadGameMode::OnModalDialogStateChanged(NetworkPlayer& player, bool modalActive) {
    // Puts the player's item back in the undominant hand once a dialog closes. Opening one does
    // nothing here.
    if (modalActive || !HasStateAuthority() || !player.IsSpawned()) return;
    const PlayerRef owner = player.InputAuthority();
    const int slot = SlotOf(owner);
    if (slot < 0) return;
    const auto found = m_playersLastUsedGrabbable.find(owner);
    if (found == m_playersLastUsedGrabbable.end()) return;
    const Ref<NetworkGrabbable> handed = found->second.m_grabbable;
    if (!handed || !handed->IsSpawned()) return;
    NetworkGrabbable& grabbable = *handed;
    const PlayerRef authority = grabbable.InputAuthority();
    // An item that another player now controls stays with that player; one that nobody controls
    // may be returned.
    if (!authority.IsNone() && authority != owner) return;
    const bool isShield = found->second.m_isShield;
    const bool isBow = static_cast<bool>(grabbable.GetComponent<NetworkBow>());
    // A shield goes back only to the current carrier: a player who lost the apple while the dialog
    // was open does not get it. A bow has no such condition.
    if (!((isShield && ActivePlayers.Get(slot).IsActive()) || isBow)) return;
    if (const Ref<NetworkHand> hand = player.UndominantHand()) hand->SetGrabbable(grabbable);
}

// The apple.

void AppleHeadGameMode::WatchApple(SyncedFruit& apple) {
    // These two subscriptions last as long as the apple and are removed either in OnAppleDespawned
    // or in DespawnApple.
    const Ref<NetworkFruit> fruit = apple.NetworkFruit();
    if (!fruit) return;
    fruit->OnSliced.Subscribe(this, &AppleHeadGameMode::OnAppleSliced);
    fruit->OnDespawned.Subscribe(this, &AppleHeadGameMode::OnAppleDespawned);
}

void AppleHeadGameMode::OnAppleDespawned(NetworkFruit& fruit) {
    fruit.OnSliced.Unsubscribe(this, &AppleHeadGameMode::OnAppleSliced);
    fruit.OnDespawned.Unsubscribe(this, &AppleHeadGameMode::OnAppleDespawned);
    // A cut apple can despawn after its successor was spawned, so the field is emptied only if it
    // still refers to this fruit. Without the comparison the new apple would be lost track of.
    if (m_currentApple && m_currentApple->NetworkFruit().Get() == &fruit) m_currentApple = nullptr;
}

void AppleHeadGameMode::OnAppleSliced(const SliceInfo& cut) {
    if (!HasStateAuthority()) return;
    // Emptied at once, so that until the next apple exists OnPlayerLeftBoundary finds nothing to
    // forfeit.
    m_currentApple = nullptr;
    const int carrierSlot = ActivePlayerIndex;
    // The mark is already set when the carrier lost the apple by leaving the arena, so such a cut
    // is not genuine even though its cutter stands inside.
    bool genuine = m_playerOutOfBoundSlice.IsNone();
    int newSlot = -1;
    if (m_appleHeadServerBoundary && m_appleHeadServerBoundary->AreAllPlayerOutsideOfBoundary()) {
        AbortForCheating();
        return;
    }
    if (CurrentState.Get() != GameState::Playing) return;
    const PlayerRef cutter = PlayerRef::FromIndex(cut.m_inputAuthority);
    PlayerRef receiver = cutter;
    // Shooting from outside earns no apple: it goes to a random player inside, and the shooter is
    // named as the offender. Say 2 carries and 3 shoots. From inside, 3 receives it and the
    // message is (2, 3, true); from outside, with 4 drawn, 4 receives it and the message is (3, 4,
    // false).
    if (m_appleHeadServerBoundary && !m_appleHeadServerBoundary->IsPlayerInsideBoundary(cutter)) {
        receiver = m_appleHeadServerBoundary->GetRandomPlayerInsideBoundary();
        m_playerOutOfBoundSlice = cutter;
        genuine = false;
    }
    IterateActivePlayers([&](int index, const PlayerNetworkStruct& slot) {
        PlayerNetworkStruct each = slot;
        // An absent receiver must match nobody, hence the test for none. The old carrier's flag is
        // cleared by the same loop that sets the new one.
        each.SetActive(!receiver.IsNone() && slot.m_playerRef == receiver);
        ActivePlayers.Set(index, each);
        if (each.IsActive() && newSlot < 0) newSlot = index;
    });
    if (newSlot < 0) return;
    const PlayerRef shooter = ActivePlayers.Get(newSlot).m_playerRef;
    if (genuine) {
        // ActivePlayerIndex has not moved yet, so the saved slot still names the player who lost
        // the apple.
        RpcAppleShot(SlotAt(carrierSlot).m_playerRef, shooter, true);
    } else {
        RpcAppleShot(m_playerOutOfBoundSlice, shooter, false);
    }
    // Counted for the player who receives the apple, also when it was given to them after a cut
    // that was not genuine.
    ++m_analyticsApplesShot[shooter];
    // The new carrier scores from here on, even while the apple itself is still a second away.
    ActivePlayerIndex = newSlot;
    if (genuine) {
        AssignGrabbables();
    } else {
        // Any earlier wait is stopped first, so that only one hand-out is pending at a time.
        m_delayedAssignment.Stop();
        m_delayedAssignment = StartRoutine(AssignGrabbablesAfterDelay());
    }
}

SliceInfo AppleHeadGameMode::MakeCut(PlayerRef cutter) const {
    SliceInfo cut;
    // Without a current apple the cut has no target and a zero position, so a caller that means to
    // slice with it must check first.
    const Vec3 at = m_currentApple ? m_currentApple->Owner().Position() : Vec3{};
    cut.m_sliceableObject = m_currentApple ? m_currentApple->GetComponent<SliceableObjectBase>() : nullptr;
    cut.m_sliceImpactPoint = at;
    cut.m_velocity = Vec3{};
    cut.m_waveId = -1;
    cut.m_slicedPosition = at;
    // Stored as an index; OnAppleSliced turns it back into a player reference to find the cutter.
    cut.m_inputAuthority = cutter.AsIndex();
    cut.m_meleeWeaponSlice = false;
    return cut;
}

void AppleHeadGameMode::SliceAppleFor(PlayerRef cutter) {
    if (!m_currentApple) return;
    const SliceInfo cut = MakeCut(cutter);
    // Goes through the fruit like a player's cut, so the fruit must accept it before OnAppleSliced
    // hears of it. The cut is a local with its own reference to the target, as m_currentApple may
    // be emptied during the call.
    if (cut.m_sliceableObject) cut.m_sliceableObject->Slice(cut);
}

// Cuts the apple in the name of the first player who is not carrying it. With slot 0 as carrier
// and slot 1 empty, the player in slot 2 is the cutter. With no such player nothing happens.
void AppleHeadGameMode::SliceCurrentApple() {
    if (!HasStateAuthority() || !m_currentApple) return;
    for (int i = 0; i < kSlotCount; ++i) {
        const PlayerNetworkStruct slot = ActivePlayers.Get(i);
        if (!slot.IsActive() && !slot.m_playerRef.IsNone()) {
            SliceAppleFor(slot.m_playerRef);
            return;
        }
    }
}

void AppleHeadGameMode::DespawnApple() {
    // A local reference keeps the apple reachable after the field is emptied. The handlers are
    // removed before the despawn, so OnAppleDespawned does not run for it.
    const Ref<SyncedFruit> apple = m_currentApple;
    m_currentApple = nullptr;
    if (!apple) return;
    if (const Ref<NetworkFruit> fruit = apple->NetworkFruit()) {
        fruit->OnSliced.Unsubscribe(this, &AppleHeadGameMode::OnAppleSliced);
        fruit->OnDespawned.Unsubscribe(this, &AppleHeadGameMode::OnAppleDespawned);
        if (fruit->IsSpawned()) Runner().Despawn(fruit->NetObject());
    }
}

void AppleHeadGameMode::OnPlayerLeftBoundary(PlayerRef player) {
    // Only the carrier forfeits anything by leaving. Between two apples there is nothing to
    // forfeit, which the next check covers.
    if (!HasStateAuthority() || player.IsNone() || player != Carrier().m_playerRef) return;
    if (!m_currentApple || CurrentState.Get() != GameState::Playing) return;
    if (m_appleHeadServerBoundary && m_appleHeadServerBoundary->AreAllPlayerOutsideOfBoundary()) {
        AbortForCheating();
        return;
    }
    // Must be set before the cut, since OnAppleSliced reads it to tell a forfeit from a shot. If
    // carrier 2 walks out and 4 is drawn, the cut is made for 4 and the message becomes (2, 4,
    // false).
    m_playerOutOfBoundSlice = player;
    const PlayerRef cutter =
        m_appleHeadServerBoundary ? m_appleHeadServerBoundary->GetRandomPlayerInsideBoundary() : PlayerRef{};
    SliceAppleFor(cutter);
}

void AppleHeadGameMode::AppleShot(const engine::net::RpcInfo& /*info*/, PlayerRef carrier, PlayerRef shooter,
                                  bool genuine) {
    // Shows the news on this peer. When the hit was not genuine, carrier is the player who stood
    // outside the arena and shooter the one given the apple. Nothing is shown or played unless
    // both players are found here.
    NetworkPlayer* carrierPlayer = FindNetworkPlayer(carrier);
    NetworkPlayer* shooterPlayer = FindNetworkPlayer(shooter);
    if (!carrierPlayer || !shooterPlayer) return;
    const std::string shooterName = shooterPlayer->PlainName();
    Ref<engine::TextGraphic> nameText;
    if (genuine) {
        if (m_playerTextHolder) {
            // Switching the holder off and on restarts it, so a second message soon after the
            // first is shown afresh.
            m_playerTextHolder->SetActive(false);
            m_playerTextHolder->SetActive(true);
        }
        nameText = m_playerTextName;
    } else {
        nameText = m_playerTextNameAppleGiven;
        if (m_playerOutOfBoundText) {
            // Player names go into this text; with rich text off, markup in a name appears as
            // plain characters and does not change the message.
            m_playerOutOfBoundText->SetRichText(false);
            m_playerOutOfBoundText->SetText(m_playerOutOfBoundLocalizedString.Format(carrierPlayer->PlainName()));
        }
        if (m_cheatingMessageTextHolder) {
            m_cheatingMessageTextHolder->SetActive(false);
            m_cheatingMessageTextHolder->SetActive(true);
        }
    }
    if (nameText) {
        nameText->SetRichText(false);
        nameText->SetText(shooterName);
        if (const Ref<Faction> faction = shooterPlayer->Faction()) {
            const Color main = faction->m_mainColor;
            // The faction's colour is converted from sRGB to linear for the text; alpha is no
            // colour channel and stays as it is.
            nameText->SetColor(
                {engine::SrgbToLinear(main.r), engine::SrgbToLinear(main.g), engine::SrgbToLinear(main.b), main.a});
        }
    }
    const PlayerRef local = Runner().LocalPlayer();
    const auto bodyOf = [](const NetworkPlayer& player) { return player.Owner().Position(); };
    // The receiver is tested first: at the start of play carrier and shooter are the same player,
    // who then hears the sound for getting the apple. A missing sound falls through to the next
    // case that fits.
    if (local == shooter && m_appleGetSound) {
        m_appleGetSound->Play(AudioManager::Instance(), bodyOf(*shooterPlayer));
    } else if (local == carrier && m_appleLoseSound) {
        m_appleLoseSound->Play(AudioManager::Instance(), bodyOf(*carrierPlayer));
    } else if (m_appleShotSound) {
        m_appleShotSound->Play(AudioManager::Instance(), bodyOf(*shooterPlayer));
    }
}

// Players leaving.

void AppleHeadGameMode::OnPlayerDisconnected(engine::net::Runner& runner, PlayerRef player) {
    // Done first, so that a random pick among the players inside cannot choose the one who is
    // leaving.
    if (m_appleHeadServerBoundary) m_appleHeadServerBoundary->RemoveDisconnectedPlayer(player);
    const GameState state = CurrentState;
    const bool carrierLeaves = !player.IsNone() && Carrier().m_playerRef == player;
    PlayerRef next;
    // Takes the first occupied slot that is not the leaver's: if slot 0 leaves and slot 1 is
    // empty, the player in slot 2 is next.
    for (int i = 0; i < kSlotCount && next.IsNone(); ++i) {
        const PlayerRef each = ActivePlayers.Get(i).m_playerRef;
        if (!each.IsNone() && each != player) next = each;
    }
    const bool passOn = !m_endGameOnPlayerDisconnect && state == GameState::Playing && carrierLeaves && !next.IsNone();
    // This and the cut are taken now because DespawnApple below empties m_currentApple, and
    // MakeCut needs it for the position.
    const bool hadApple = static_cast<bool>(m_currentApple);
    const SliceInfo cut = MakeCut(next);
    // Keeps AssignGrabbables from handing anything to the leaver, whose slot is still filled
    // during the hand-over. It is reset as soon as that is done.
    m_leavingPlayer = player;
    // The apple on a leaving carrier's head would stay in the arena for good.
    if (carrierLeaves && hadApple) {
        NetworkPlayer* leaving = FindNetworkPlayer(player);
        if (leaving && leaving->SocketHead()) leaving->Despawn(*leaving->SocketHead());
        DespawnApple();
    }
    // Passed on before the base handles the departure, while the old carrier's slot still holds
    // the reference that the announcement needs.
    if (passOn && hadApple) {
        // The mode's own cut, which the fruit's check of what a player saw would refuse for a fresh apple.
        OnAppleSliced(cut);
    } else if (passOn) {
        // Between a lost apple and the next one: the next carrier is named now, and gets it in turn.
        SetCarrierSlot(SlotOf(next));
        // A hand-out that is already pending reads the flags when it runs, so it will serve the
        // new carrier without another one now.
        if (!m_delayedAssignment) AssignGrabbables();
    }
    m_leavingPlayer = {};
    NetworkedGameMode::OnPlayerDisconnected(runner, player);
    // If the base was set to end the game and has changed the state, that decision stands and is
    // not overwritten below.
    if (m_endGameOnPlayerDisconnect && state != CurrentState.Get()) return;
    const GameState now = CurrentState;
    int remaining = 0;
    // Counted after the base has dealt with the departure. Going from three players to two plays
    // on; going down to one aborts. Once play is over the number no longer matters, and the ending
    // runs its course.
    IterateActivePlayers([&](int, const PlayerNetworkStruct&) { ++remaining; });
    const bool beforeTheEnd = now == GameState::WaitingForPlayers || now == GameState::StartGameSequence ||
                              now == GameState::Playing || now == GameState::PlayingScored;
    if (beforeTheEnd && remaining < 2) {
        ServerAbort(GameState::AbortingPlayersDisconnected, m_waitTimePlayerDisconnected);
        return;
    }
    // Before play no apple has been handed out, so naming a carrier is enough: OnPlayingEnterHost
    // does the rest. The first remaining player is named, whoever it was that left.
    if (!m_endGameOnPlayerDisconnect && (now == GameState::WaitingForPlayers || now == GameState::StartGameSequence)) {
        int first = -1;
        for (int i = 0; i < kSlotCount && first < 0; ++i) {
            const PlayerRef each = ActivePlayers.Get(i).m_playerRef;
            if (!each.IsNone() && each != player) first = i;
        }
        SetCarrierSlot(first);
    }
}

// What every peer shows.

void AppleHeadGameMode::OnNetworkTick() {
    NetworkedGameMode::OnNetworkTick();
    const GameState state = CurrentState;
    if (state == GameState::StartGameSequence) {
        PlayCountdownTick(m_countDownSound);
    } else if (state == GameState::ReturnToLobby) {
        PlayCountdownTick(m_countDownReturnToLobbySound);
    } else {
        // Forgets the last number outside the two countdowns, so the next one sounds from its
        // first number even if that equals the last one heard.
        m_lastCountdown = -1;
    }
}

void AppleHeadGameMode::PlayCountdownTick(const Ref<ISound>& sound) {
    // Resimulation replays ticks that were already heard, and would repeat their sounds.
    if (Runner().IsResimulation()) return;
    const int countdown = Countdown();
    // Several ticks share one number: 3, 3, 2 sounds twice, on the first 3 and on the 2. The
    // number is remembered even without a sound.
    if (countdown != m_lastCountdown && sound) sound->Play(AudioManager::Instance(), Owner().Position());
    m_lastCountdown = countdown;
}

void AppleHeadGameMode::SetLocalBoundaries(int /*from*/) {
    const PlayerRef local = Runner().LocalPlayer();
    IterateActivePlayers([&](int index, const PlayerNetworkStruct& slot, NetworkPlayer&) {
        // Turns on the boundary of the local player's own slot and turns the others off. A peer
        // without a slot ends up with none enabled.
        const PlayerData* data = PlayerDataAt(index);
        if (data && data->m_localPlayerBoundary)
            data->m_localPlayerBoundary->SetBoundaryEnabled(slot.m_playerRef == local);
    });
}

void AppleHeadGameMode::DisableLocalBoundaries(int /*to*/) {
    // Goes over all the slots' data, not just the occupied ones, so a boundary whose player has
    // since left is turned off too.
    for (const PlayerData& data : m_players) {
        if (data.m_localPlayerBoundary) data.m_localPlayerBoundary->SetBoundaryEnabled(false);
    }
}

void AppleHeadGameMode::OnGameOverScoreEnter(int /*from*/) {
    const std::vector<FinalScore> ranking = GetFinalScore();
    // The first entry of the ranking is the winner. With an empty ranking -1 is passed, which
    // starts the effects of all the slots.
    SetEffects(true, ranking.empty() ? -1 : ranking.front().m_index);
}

void AppleHeadGameMode::OnInactiveEnter(int /*from*/) { SetEffects(false); }

void AppleHeadGameMode::SetEffects(bool active, int slot) {
    for (int i = 0; i < static_cast<int>(m_players.size()); ++i) {
        const bool on = active && (slot < 0 || i == slot);
        for (const Ref<Object>& effect : m_players[static_cast<std::size_t>(i)].m_effects) {
            if (!effect) continue;
            // Switched off even when it is to be shown, since switching on an effect that is
            // already active would not restart it. With slot 2 as winner, the others' effects stay
            // off.
            effect->SetActive(false);
            if (on) effect->SetActive(true);
        }
    }
    // Restarted as the winner's are: on a device that missed the end of the last game, it is still on.
    if (m_gameOverEffect) {
        m_gameOverEffect->SetActive(false);
        if (active) m_gameOverEffect->SetActive(true);
    }
}

}  // namespace orvex
