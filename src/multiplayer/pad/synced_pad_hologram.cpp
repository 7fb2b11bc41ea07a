/*
 * Places a networked player's hologram by that player's flipped-hands setting, once at start and
 * again on each change.
 */
#include "multiplayer/pad/synced_pad_hologram.h"

namespace orvex {

DESCRIBE_TYPE(SyncedPadHologram) { FIELD(m_playerData).Required(); }

void SyncedPadHologram::OnStart() {
    m_playerData->OnChanged.Subscribe(this, &SyncedPadHologram::OnPlayerSettingsChanged);
    // The base start runs only on the peer with input authority.
    if (m_playerData->IsSpawned() && m_playerData->HasInputAuthority()) PadHologram::OnStart();
    // Settings that arrived before the subscription raise no further change, so they are applied
    // here.
    if (m_playerData->IsSpawned()) OnPlayerSettingsChanged(m_playerData->PlayerSettings.Get());
}

void SyncedPadHologram::OnDestroy() {
    if (m_playerData) m_playerData->OnChanged.Unsubscribe(this, &SyncedPadHologram::OnPlayerSettingsChanged);
    PadHologram::OnDestroy();
}

void SyncedPadHologram::OnPlayerSettingsChanged(const PlayerData::PlayerSetting& settings) {
    Apply(settings.FlipMovementHands());
}

}  // namespace orvex
