/*
 * Gathers what the local player did between two polls into one input record. Rig events only set
 * flags; OnInput turns those into state bits, lets the hands and the head fill their parts, hands
 * the record to the runner and then resets it. Of the flags, only m_isTeleporting outlives a poll,
 * since it lasts until the teleport ends or is cut short. Initialise has to run first, because
 * OnInput does nothing without a spawned network player.
 */
#include "multiplayer/players/player_input_handler.h"

#include <utility>

#include "engine/input/headset.h"
#include "engine/net/network_input.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"

namespace orvex {

DESCRIBE_TYPE(PlayerInputHandler) {}

void PlayerInputHandler::Initialise(NetworkPlayer& networkPlayer, LocalPlayer& localPlayer) {
    // Has to come before the members are overwritten: the old event sources are reached through
    // them, and would keep calling this handler if they were replaced first.
    Unsubscribe();
    m_networkPlayer = &networkPlayer;
    m_localPlayer = &localPlayer;
    ServerManager::OnInputCollect->Subscribe(this, &PlayerInputHandler::OnInput);
    m_movementController = localPlayer.m_movementController;
    if (m_movementController) m_movementController->OnSnapTurn.Subscribe(this, &PlayerInputHandler::OnSnapTurn);
    if (const Ref<LocomotionController> locomotion = localPlayer.LocomotionController()) {
        m_locomotionTeleport = locomotion->LocomotionTeleport();
    }
    if (m_locomotionTeleport) {
        m_locomotionTeleport->EnterStateTeleporting.Subscribe(this, &PlayerInputHandler::OnTeleportStart);
        m_locomotionTeleport->EnterStatePostTeleport.Subscribe(this, &PlayerInputHandler::OnTeleportEnd);
        m_locomotionTeleport->Teleported.Subscribe(this, &PlayerInputHandler::OnTeleported);
        // Both events share one handler. If the ready state follows a teleport that ended
        // normally, m_isTeleporting is already false and the handler changes nothing.
        m_locomotionTeleport->EnterStateReady.Subscribe(this, &PlayerInputHandler::OnTeleportCutShort);
        m_locomotionTeleport->Interrupted.Subscribe(this, &PlayerInputHandler::OnTeleportCutShort);
    }
    // Starts from the present count, so that recentres made before this point do not mark the
    // first record as a teleport.
    m_recentreCount = engine::Headset::Get().RecentreCount();
}

void PlayerInputHandler::OnDestroy() { Unsubscribe(); }

void PlayerInputHandler::Unsubscribe() {
    ServerManager::OnInputCollect->Unsubscribe(this, &PlayerInputHandler::OnInput);
    if (m_movementController) m_movementController->OnSnapTurn.Unsubscribe(this, &PlayerInputHandler::OnSnapTurn);
    if (m_locomotionTeleport) {
        m_locomotionTeleport->EnterStateTeleporting.Unsubscribe(this, &PlayerInputHandler::OnTeleportStart);
        m_locomotionTeleport->EnterStatePostTeleport.Unsubscribe(this, &PlayerInputHandler::OnTeleportEnd);
        m_locomotionTeleport->Teleported.Unsubscribe(this, &PlayerInputHandler::OnTeleported);
        m_locomotionTeleport->EnterStateReady.Unsubscribe(this, &PlayerInputHandler::OnTeleportCutShort);
        m_locomotionTeleport->Interrupted.Unsubscribe(this, &PlayerInputHandler::OnTeleportCutShort);
    }
}

void PlayerInputHandler::OnInput(engine::net::Runner& runner, engine::net::NetworkInput& input) {
    // The poll of another session's runner is none of this player's business.
    if (!m_networkPlayer || !m_networkPlayer->IsSpawned() || &m_networkPlayer->Runner() != &runner) return;
    m_inputData.SetState(InputState::SnapTurn, m_isSnapTurning);
    // A recentred headset moves the head to the play area's middle at once, as a teleport does.
    const int recentres = engine::Headset::Get().RecentreCount();
    // Stores the new count and compares the old one with it. With 2 stored and 3 read, the jump is
    // marked once, and the next poll compares 3 with 3. Several recentres between two polls still
    // make one jump.
    if (std::exchange(m_recentreCount, recentres) != recentres) m_hasJumped = true;
    m_inputData.SetState(InputState::Teleport, m_isTeleporting || m_hasJumped);
    if (const Ref<NetworkHand> left = m_networkPlayer->LeftNetworkHand()) left->OnInput(m_inputData.m_leftHandInput);
    if (const Ref<NetworkHand> right = m_networkPlayer->RightNetworkHand()) {
        right->OnInput(m_inputData.m_rightHandInput);
    }
    if (const Ref<NetworkHead> head = m_networkPlayer->NetworkHead()) head->OnInput(m_inputData);
    if (m_localPlayer) m_inputData.m_feetPosition = m_localPlayer->Owner().Position();
    input.Set(m_inputData);
    // The reset must follow Set, or the runner would be given an emptied record. The one-shot
    // flags are cleared only here, past the early return above, so a poll by another runner does
    // not use up a turn or jump that is still to be sent.
    m_inputData.Reset();
    m_isSnapTurning = false;
    m_hasJumped = false;
}

void PlayerInputHandler::OnSnapTurn(float /*delta*/, float /*angle*/) { m_isSnapTurning = true; }

void PlayerInputHandler::OnTeleportStart() { m_isTeleporting = true; }

// Does not mark a jump itself: OnTeleported does that for the move, so the next record has the
// teleport bit even when start and end both fall between two polls.
void PlayerInputHandler::OnTeleportEnd() { m_isTeleporting = false; }

void PlayerInputHandler::OnTeleportCutShort() {
    // A teleport that a change of locomotion or a rig switched off ended never lands: the record after it is its last.
    if (std::exchange(m_isTeleporting, false)) m_hasJumped = true;
}

void PlayerInputHandler::OnTeleported(Object& /*rig*/, Vec3 /*position*/, Quat /*rotation*/) { m_hasJumped = true; }

}  // namespace orvex
