#pragma once

#include "engine/net/networked.h"
#include "multiplayer/players/player_data.h"
#include "progression/avatar/player_avatar.h"

namespace engine::net {
class NetworkObject;
}

namespace orvex {

/// The avatar choices of a player in a session, as the host keeps them: at most one entry for each area and type.
/// Every peer puts them on its copy of the player's avatar whenever they change.
class NetworkedPlayerAvatar : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkedPlayerAvatar, NetworkBehaviour);

public:
    engine::net::NetworkLinkedList<PlayerData::CustomizationData, 20> PlayerCustomizationData{
        this, &NetworkedPlayerAvatar::OnPlayerCustomizationDataChanged};

    /// On the host: replaces the entry of the same area and type, or adds it.
    void UpdateCustomizationDataList(const PlayerData::CustomizationData& customizationData);

private:
    void OnCreate() override;
    void OnPlayerCustomizationDataChanged();

    Ref<PlayerAvatar> m_playerAvatar;
};

/// The avatar of a player in a session. It wears this device's saved choices only when it is this device's own
/// player's; everyone else's wait for their choices to arrive.
class SyncedPlayerAvatar : public PlayerAvatar {
    DECLARE_TYPE(SyncedPlayerAvatar, PlayerAvatar);

protected:
    void Setup() override;
    void OnCustomizationChanged() override;

private:
    /// Of the player that it belongs to.
    Ref<engine::net::NetworkObject> m_networkPlayer;
};

}  // namespace orvex
