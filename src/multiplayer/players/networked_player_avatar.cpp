/*
 * Avatar choices travel through a replicated list: the host edits it, and the change callback
 * looks up each entry's configuration and applies it to the `PlayerAvatar` found at creation. The
 * synced avatar decides separately whether this device's saves apply, by the input authority of
 * the network object above it.
 */
#include "multiplayer/players/networked_player_avatar.h"

#include "core/logging/logging.h"
#include "engine/net/network_object.h"
#include "engine/reflection/describe.h"
#include "progression/avatar/customization_manager.h"

namespace orvex {

DESCRIBE_TYPE(NetworkedPlayerAvatar) {}
DESCRIBE_TYPE(SyncedPlayerAvatar) {}

void NetworkedPlayerAvatar::OnCreate() { m_playerAvatar = GetComponent<PlayerAvatar>(); }

void NetworkedPlayerAvatar::UpdateCustomizationDataList(const PlayerData::CustomizationData& customizationData) {
    if (!HasStateAuthority()) {
        Logging::LogError("UpdateAvatar should only be run on server returning", this);
        return;
    }
    const std::vector<PlayerData::CustomizationData> entries = PlayerCustomizationData.Values();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Area and type together are the key, and the name is the value: a new name for a stored
        // pair overwrites that entry in place, while a new pair is appended.
        if (entries[i].m_customizationArea == customizationData.m_customizationArea &&
            entries[i].m_customizationType == customizationData.m_customizationType) {
            PlayerCustomizationData.Set(i, customizationData);
            return;
        }
    }
    PlayerCustomizationData.Add(customizationData);
}

void NetworkedPlayerAvatar::OnPlayerCustomizationDataChanged() {
    const Ref<CustomizationManager> manager = CustomizationManager::Instance();
    if (!manager || !m_playerAvatar) return;
    for (const PlayerData::CustomizationData& entry : PlayerCustomizationData.Values()) {
        const Ref<CustomizationConfigBase> config = manager->GetCustomizationConfig(
            entry.m_customizationArea, entry.m_customizationType, entry.m_customizationName.ToString());
        // An entry without a known configuration is skipped, and the others still apply.
        if (config) m_playerAvatar->ApplyCustomization(*config);
    }
}

void SyncedPlayerAvatar::Setup() {
    // Found before the base setup, since `OnCustomizationChanged` applies nothing without it.
    m_networkPlayer = GetComponentInParent<engine::net::NetworkObject>(Inactive::Include);
    PlayerAvatar::Setup();
}

void SyncedPlayerAvatar::OnCustomizationChanged() {
    if (m_networkPlayer && m_networkPlayer->IsSpawned() && m_networkPlayer->HasInputAuthority()) {
        ApplyAllSavedCustomizations();
    }
}

}  // namespace orvex
