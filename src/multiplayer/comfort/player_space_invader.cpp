/*
 * Hides one player's parts and held objects while that player is ignored, and shows them again
 * afterwards. SetIgnore does the switching; the state authority also reaches it through an RPC
 * that suspends the ignore during a game and restores it at the end. While another player is
 * ignored, grab and release events hide and show what passes through their hands. m_invadersToHide
 * holds the registered parts whether hidden or not, and m_invadersHidden holds what must be shown
 * again.
 */
#include "multiplayer/comfort/player_space_invader.h"

#include <algorithm>

#include "devtools/logs/network_debug.h"
#include "engine/net/runner.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"

namespace orvex {

DESCRIBE_TYPE(PlayerSpaceInvader) { FIELD(m_playerInvader); }

void PlayerSpaceInvader::OnCreate() {
    // A hand tells its side by its controller, which it may not have yet: the other one is the other side.
    for (const Ref<NetworkHand>& hand : GetComponentsInChildren<NetworkHand>(Inactive::Include)) {
        Ref<NetworkHand>* slot = hand->Side() == HandSide::Left ? &m_networkHandLeft : &m_networkHandRight;
        // A taken slot sends the hand to the other one: if both hands read as right, the first
        // found goes right and the second left.
        if (*slot) slot = slot == &m_networkHandLeft ? &m_networkHandRight : &m_networkHandLeft;
        *slot = hand;
    }
}

void PlayerSpaceInvader::OnDestroy() {
    StopListeningToGrabs();
    // Repeats what despawning does, so that no static event keeps a listener on a destroyed
    // component if the despawn never came.
    NetworkedGameMode::OnStartGame->Unsubscribe(this, &PlayerSpaceInvader::OnGameStarted);
    NetworkedGameMode::OnEndGame->Unsubscribe(this, &PlayerSpaceInvader::OnGameEnded);
}

void PlayerSpaceInvader::OnNetworkSpawned() {
    // Only the state authority listens, so a game's start or end sends one RPC for this player
    // instead of one from each device.
    if (!HasStateAuthority()) return;
    NetworkedGameMode::OnStartGame->Subscribe(this, &PlayerSpaceInvader::OnGameStarted);
    NetworkedGameMode::OnEndGame->Subscribe(this, &PlayerSpaceInvader::OnGameEnded);
}

void PlayerSpaceInvader::OnNetworkDespawned(bool /*hasState*/) {
    NetworkedGameMode::OnStartGame->Unsubscribe(this, &PlayerSpaceInvader::OnGameStarted);
    NetworkedGameMode::OnEndGame->Unsubscribe(this, &PlayerSpaceInvader::OnGameEnded);
}

void PlayerSpaceInvader::OnGameStarted(NetworkedGameMode& /*mode*/) { RpcSetGameIgnore(true); }

void PlayerSpaceInvader::OnGameEnded(NetworkedGameMode& /*mode*/) { RpcSetGameIgnore(false); }

bool PlayerSpaceInvader::IsLocalPlayers() const {
    return IsSpawned() && InputAuthority() && InputAuthority() == Runner().LocalPlayer();
}

void PlayerSpaceInvader::SetIgnore(bool isIgnored) {
    // Kept for AddSpaceInvader, so that a part registered later is hidden at once.
    m_isIgnored = isIgnored;
    const bool local = IsLocalPlayers();
    if (!local && m_playerInvader) m_playerInvader->SetVisibility(!isIgnored);
    if (isIgnored) {
        if (!local) ListenToGrabs();
        // What is already in a hand raises no new grab event, so it is looked up here.
        HideHeldBy(m_networkHandLeft);
        HideHeldBy(m_networkHandRight);
    } else {
        StopListeningToGrabs();
        // Sets visibility directly, because Show would erase entries from the list being walked.
        for (const Ref<PersonalSpaceInvader>& invader : m_invadersHidden) {
            if (invader) invader->SetVisibility(true);
        }
        m_invadersHidden.clear();
    }
    for (const Ref<PersonalSpaceInvader>& invader : std::vector(m_invadersToHide)) {
        if (!invader) continue;
        if (isIgnored) {
            Hide(*invader);
        } else {
            Show(*invader);
        }
    }
}

void PlayerSpaceInvader::AddSpaceInvader(PersonalSpaceInvader& personalSpaceInvader) {
    m_invadersToHide.emplace_back(&personalSpaceInvader);
    if (m_isIgnored) Hide(personalSpaceInvader);
}

void PlayerSpaceInvader::RemoveSpaceInvader(PersonalSpaceInvader& personalSpaceInvader) {
    const auto found = std::ranges::find(m_invadersToHide, Ref<PersonalSpaceInvader>(&personalSpaceInvader));
    // Takes out one entry only, so a part added twice must be removed twice.
    if (found != m_invadersToHide.end()) m_invadersToHide.erase(found);
    // Shown even while the player is ignored, since it no longer counts as one of their parts.
    Show(personalSpaceInvader);
}

void PlayerSpaceInvader::SetGameIgnore(const engine::net::RpcInfo& /*info*/, bool goingInGame) {
    NETWORK_DEBUG_LOG(fmt::format("{} the ignore of player {} for a game", goingInGame ? "Suspends" : "Restores",
                                  InputAuthority().raw),
                      this);
    if (goingInGame) {
        // Saved before SetIgnore overwrites it. For an ignored player, the start stores true and
        // shows them, and the end passes true back and hides them again.
        m_ignoreStateBeforeGame = m_isIgnored;
        SetIgnore(false);
    } else {
        SetIgnore(m_ignoreStateBeforeGame);
    }
}

void PlayerSpaceInvader::ListenToGrabs() {
    // Dropped first, so that ignoring a player twice in a row still leaves one subscription of
    // each kind.
    StopListeningToGrabs();
    NetworkGrabbable::OnTickGrabAny->Subscribe(this, &PlayerSpaceInvader::HandleTickGrab);
    NetworkGrabbable::OnTickReleaseAny->Subscribe(this, &PlayerSpaceInvader::HandleTickRelease);
}

void PlayerSpaceInvader::StopListeningToGrabs() {
    NetworkGrabbable::OnTickGrabAny->Unsubscribe(this, &PlayerSpaceInvader::HandleTickGrab);
    NetworkGrabbable::OnTickReleaseAny->Unsubscribe(this, &PlayerSpaceInvader::HandleTickRelease);
}

void PlayerSpaceInvader::HandleTickGrab(NetworkGrabbable& grabbable, NetworkHand& /*hand*/) {
    // The events are static and report grabs by any player in any session of this process. The
    // runner is compared first, since a player's authority means something only within one
    // session.
    if (!IsOnThisDevice(grabbable) || grabbable.InputAuthority() != InputAuthority()) return;
    if (const Ref<PersonalSpaceInvader> invader = grabbable.GetComponent<PersonalSpaceInvader>()) Hide(*invader);
}

void PlayerSpaceInvader::HandleTickRelease(NetworkGrabbable& grabbable) {
    // The owner is not compared here, unlike on a grab: whatever is let go in this session becomes
    // visible.
    if (!IsOnThisDevice(grabbable)) return;
    if (const Ref<PersonalSpaceInvader> invader = grabbable.GetComponent<PersonalSpaceInvader>()) Show(*invader);
}

bool PlayerSpaceInvader::IsOnThisDevice(const NetworkGrabbable& grabbable) const {
    // Both must have spawned before their runners are asked for.
    return grabbable.IsSpawned() && IsSpawned() && &grabbable.Runner() == &Runner();
}

void PlayerSpaceInvader::HideHeldBy(const Ref<NetworkHand>& hand) {
    const Ref<NetworkGrabbable> held = hand ? hand->CurrentGrabbable() : nullptr;
    if (!held) return;
    if (const Ref<PersonalSpaceInvader> invader = held->GetComponent<PersonalSpaceInvader>()) Hide(*invader);
}

void PlayerSpaceInvader::Hide(PersonalSpaceInvader& invader) {
    // Each call adds an entry, even for something already hidden. Show takes out one, and ending
    // the ignore clears the rest.
    m_invadersHidden.emplace_back(&invader);
    invader.SetVisibility(false);
}

void PlayerSpaceInvader::Show(PersonalSpaceInvader& invader) {
    // Comes before the search, so something that was never listed as hidden is made visible too.
    invader.SetVisibility(true);
    const auto found = std::ranges::find(m_invadersHidden, Ref<PersonalSpaceInvader>(&invader));
    if (found != m_invadersHidden.end()) m_invadersHidden.erase(found);
}

}  // namespace orvex
