/*
 * Ties another player's pad to that player's comfort handling and drives its puff effect. On start
 * the pad hands its own space invader to the player's; after that the base class does the closing
 * and only the puff is switched here.
 */
#include "multiplayer/pad/synced_pad_controller_remote.h"

#include "engine/net/network_object.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

DESCRIBE_TYPE(SyncedPadControllerRemote) { FIELD(m_puffEffect); }

void SyncedPadControllerRemote::OnStart() {
    if (!m_networkPad || !m_networkPad->IsSpawned()) return;
    const Ref<PersonalSpaceInvader> invader = GetComponent<PersonalSpaceInvader>();
    const Ref<NetworkPlayer> owner = m_networkPad->NetworkPlayer();
    // A pad without a `NetworkPlayer` looks under its networked object's owner instead, inactive
    // children included.
    const Ref<PlayerSpaceInvader> player =
        owner ? owner->PlayerSpaceInvader()
              : m_networkPad->NetObject().Owner().GetComponentInChildren<PlayerSpaceInvader>(Inactive::Include);
    if (player && invader) player->AddSpaceInvader(*invader);
}

void SyncedPadControllerRemote::Close() {
    SyncedPadControllerBase::Close();
    if (m_puffEffect) m_puffEffect->SetActive(false);
}

void SyncedPadControllerRemote::CloseImmediately(bool init) {
    SyncedPadControllerBase::CloseImmediately(init);
    // With `init` true the pad is only being put in its resting state, so no puff shows.
    if (!init && m_puffEffect) m_puffEffect->SetActive(true);
}

}  // namespace orvex
