#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "core/types/setting_types.h"
#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "engine/scene/routine.h"

namespace orvex {

class CustomizationPlayerDataObject;
class InventoryPlayerDataObject;
class NetworkPlayer;
class NetworkedPlayerAvatar;
class SettingsPlayerDataObject;
class UnlockableList;

/// A player's own saved choices, made known to the whole session: comfort and bow settings, the weapons chosen for
/// each hand, the items unlocked, and the avatar's choices. The owner sends them to the host, which writes them into
/// state (or, for the avatar, into the player's `NetworkedPlayerAvatar`).
class PlayerData : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(PlayerData, NetworkBehaviour);

public:
    using RpcInfo = engine::net::RpcInfo;
    using ItemId = engine::net::NetworkString<32>;

    /// Nine words, as they are stored.
    struct PlayerSetting {
        using IsNetworkRecord = void;

        LocomotionMode m_locomotionMode = LocomotionMode::Blink;
        PullingRange m_bowPullingRange = PullingRange::Long;
        std::uint32_t m_bowAutoRelease = 0;
        std::uint32_t m_bowTrajectoryLine = 1;
        std::uint32_t m_flipMovementHands = 0;
        RotationMode m_rotationMode = RotationMode::Snap;
        std::int32_t m_rotationSpeed = 2;
        float m_movementSpeed = 1.25F;
        std::uint32_t m_useUseHandBasedMovement = 0;

        // What the settings page offers.
        static constexpr std::int32_t kMinRotationSpeed = 1;
        static constexpr std::int32_t kMaxRotationSpeed = 4;
        static constexpr float kMinMovementSpeed = 0.75F;
        static constexpr float kMaxMovementSpeed = 2.5F;

        static PlayerSetting From(const SettingsPlayerDataObject& settings);
        /// As the host keeps it: each choice within what the settings page offers (a flag 0 or 1), or false, with
        /// `kept` untouched, for a movement speed that is not a number.
        bool TryKeep(PlayerSetting& kept) const;
        // A flag word is set when it is nonzero.
        bool BowAutoRelease() const { return m_bowAutoRelease != 0; }
        bool BowTrajectoryLine() const { return m_bowTrajectoryLine != 0; }
        bool FlipMovementHands() const { return m_flipMovementHands != 0; }
        bool UseHandBasedMovement() const { return m_useUseHandBasedMovement != 0; }
    };

    /// The items chosen for each hand of one kind; empty for none.
    struct PlayerInventoryAssignment {
        using IsNetworkRecord = void;

        ItemId m_leftHand;
        ItemId m_rightHand;

        static PlayerInventoryAssignment Create(InventoryPlayerDataObject& inventory, ItemType itemType);
    };

    struct PlayerInventory {
        using IsNetworkRecord = void;

        PlayerInventoryAssignment m_bowAssignment;
        PlayerInventoryAssignment m_bladeAssignment;
        PlayerInventoryAssignment m_saiAssignment;
    };

    /// One choice of the avatar: an area, a type and the id of the chosen configuration.
    struct CustomizationData {
        using IsNetworkRecord = void;

        CustomizationArea m_customizationArea{};
        CustomizationType m_customizationType{};
        ItemId m_customizationName;

        bool operator==(const CustomizationData&) const = default;
    };

    /// The unlocked items' ids; the table holds at most this many.
    static constexpr int kMaxUnlocks = 53;
    engine::net::NetworkDictionary<ItemId, bool, kMaxUnlocks> Unlocks{this};
    engine::net::Networked<PlayerSetting> PlayerSettings{this, PlayerSetting{}, &PlayerData::OnPlayerSettingsChanged};
    engine::net::Networked<PlayerInventory> Inventory{this};

    /// A new `PlayerSettings` reached this peer.
    Event<const PlayerSetting&> OnChanged;

    /// On the owner: sends the saved settings to the host. Also when the pad closes.
    void UpdatePlayerSettingOnServer();
    /// On the owner: sends the saved weapons of each hand to the host.
    void UpdateInventory();
    /// On the owner: sends the ids of the synced lists' unlocked items to the host.
    void UpdateUnlockedWeapons();
    /// From a client: the first 53 ids, as many as the table holds.
    void SendUnlockWeaponsToServer(const std::vector<std::string>& ids);
    /// On the host, for its own player: the table takes the first 53.
    void SetHostUnlockedWeapons(const std::vector<std::string>& ids);
    /// On the host: one piece of this player's unlock upload.
    void OnWeaponsUnlockDataReceived(std::span<const std::uint8_t> bytes);

    /// The unlock upload of `ids`: its length in 4 bytes, then each id and "|".
    static std::vector<std::uint8_t> EncodeUnlockUpload(const std::vector<std::string>& ids);
    /// The most that an upload may announce: a full table of ids of 128 bytes each.
    static constexpr std::int32_t kMaxUnlockUploadBytes = 4 + kMaxUnlocks * (128 + 1);

    // Remote calls, to the host, from the player's own peer or the host only.

    void UpdatePlayerAvatarInfo(const RpcInfo& info, CustomizationData data);
    engine::net::Rpc<&PlayerData::UpdatePlayerAvatarInfo> RpcUpdatePlayerAvatarInfo{this, kFromOwner, kToHost};
    void UpdatePlayerSetting(const RpcInfo& info, PlayerSetting setting);
    engine::net::Rpc<&PlayerData::UpdatePlayerSetting> RpcUpdatePlayerSetting{this, kFromOwner, kToHost};
    void ReceiveInventory(const RpcInfo& info, PlayerInventory inventory);
    engine::net::Rpc<&PlayerData::ReceiveInventory> RpcUpdateInventory{this, kFromOwner, kToHost};

private:
    static constexpr auto kFromOwner =
        engine::net::RpcSources::InputAuthority | engine::net::RpcSources::StateAuthority;
    static constexpr auto kToHost = engine::net::RpcTargets::StateAuthority;

    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;

    void OnPlayerSettingsChanged(PlayerSetting old);
    void OnCustomizationChanged(CustomizationPlayerDataObject& changed);
    void OnInventoryChanged();
    Routine SendAvatarInfo(float delay);
    void StoreUnlocks(const std::vector<std::string>& ids);
    void EndUpload();
    /// Logs a refusal of this player's upload as the host's refusals are, and counts it toward letting the player go.
    void RefuseUpload(std::string_view what, std::string_view detail = {});

    float m_avatarDelayBeforeUpdatingServer = 3;  ///< Seconds after the last of a burst of avatar changes.
    std::vector<Ref<UnlockableList>> m_unlockablesToSync;

    // The host's reassembly of this player's unlock upload.
    bool m_receivingIncomingData = false;
    std::int32_t m_byteToReceive = 0;
    std::int32_t m_packetReceived = 0;
    std::vector<std::uint8_t> m_currentData;

    Ref<orvex::NetworkPlayer> m_networkPlayer;
    Ref<orvex::NetworkedPlayerAvatar> m_networkedPlayerAvatar;
    bool m_listensToSaves = false;
    bool m_avatarInfoInitialized = false;
    RoutineHandle m_avatarDelayRoutine;
};

}  // namespace orvex
