/*
 * Places an arena slot's podium and raises it with its player during the start sequence. OnStart
 * fixes the heights once. On the tick, the peer with input authority over the player moves its
 * local rig by the time left on the mode's podium timer; rendering then sets the podium under that
 * player's feet. The podium thus has no clock of its own: it follows wherever the feet are.
 */
#include "multiplayer/modes/apple_head_podium.h"

#include <algorithm>

#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

using GameState = NetworkedGameMode::GameState;

DESCRIBE_TYPE(AppleHeadPodium) {
    FIELD(m_gameMode).Required();
    FIELD(m_startPositionOffset);
    FIELD(m_endPositionOffset);
    FIELD(m_playerOffset);
}

void AppleHeadPodium::OnStart() {
    // Read before the podium is moved, since both offsets count from the placed position; read
    // afterwards, it would carry the start offset into the end height.
    const Vec3 at = Owner().Position();
    m_playerEndPosition = at + m_endPositionOffset + m_playerOffset;
    m_podiumStartPosition = at + m_startPositionOffset;
    Owner().SetPosition(m_podiumStartPosition);
    m_playerStartPosition = m_podiumStartPosition + m_playerOffset;
}

bool AppleHeadPodium::IsLifting() const {
    return m_gameMode && m_gameMode->IsSpawned() && m_gameMode->CurrentState.Get() == GameState::StartGameSequence;
}

void AppleHeadPodium::OnNetworkTick() {
    if (!m_gameMode || !m_gameMode->IsSpawned()) return;
    // Also while a game waits for its players: a device that missed the end of the last one, its stay in Inactive
    // included, would have the players of the next arrive in a podium still raised.
    const GameState state = m_gameMode->CurrentState.Get();
    if (state == GameState::Inactive || state == GameState::WaitingForPlayers) {
        Owner().SetPosition(m_podiumStartPosition);
        return;
    }
    if (!IsLifting()) return;
    NetworkPlayer* player = Player();
    if (!player || !player->HasInputAuthority()) return;
    const Ref<LocalPlayer> rig = player->LocalPlayer();
    if (!rig) return;
    const float duration = m_gameMode->WaitTimePodiumMovement();
    const float remaining = m_gameMode->PodiumTimer.Get().RemainingTime(m_gameMode->Runner().CurrentTick(),
                                                                        m_gameMode->Runner().TickRate());
    // The share of the way still to go: with 4 s in all and 1 s left, t is 0.25, so between
    // heights 0 and 2 the player stands at 1.5. A duration of 0 gives the end height at once.
    const float t = duration > 0 ? std::clamp(remaining / duration, 0.0f, 1.0f) : 0.0f;
    Vec3 at = rig->Owner().Position();
    at.y = m_playerEndPosition.y + t * (m_playerStartPosition.y - m_playerEndPosition.y);
    rig->Owner().SetPosition(at);
}

void AppleHeadPodium::OnNetworkRender() {
    if (!IsLifting()) return;
    const NetworkPlayer* player = Player();
    if (!player) return;
    // Peers with authority over the player take its feet as they are; the others take the
    // interpolated position.
    const bool exact = player->HasStateAuthority() || player->HasInputAuthority();
    const Vec3 feet = exact ? player->FeetPosition.Get() : player->InterpolatedFeetPosition();
    Vec3 at = Owner().Position();
    at.y = feet.y - m_playerOffset.y;
    Owner().SetPosition(at);
}

}  // namespace orvex
