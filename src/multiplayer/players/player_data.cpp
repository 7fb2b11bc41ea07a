/*
 * Carries a player's saved choices from the local save store to the host. Settings, inventory and
 * avatar choices go as remote calls with small records; a client's unlocked ids go as one
 * length-prefixed byte upload, which the host rebuilds piece by piece. Spawning on the owner sends
 * settings and unlocks and subscribes to the saves for avatar and inventory; despawning ends that
 * subscription. The host clamps settings before storing them, and refuses and counts uploads that
 * break the format.
 */
#include "multiplayer/players/player_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "core/saves/objects/customization_data.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/networked_player_avatar.h"
#include "multiplayer/players/refusal_log.h"

namespace orvex {

DESCRIBE_TYPE(PlayerData) {
    FIELD(m_avatarDelayBeforeUpdatingServer);
    FIELD(m_unlockablesToSync);
}

// Copies the saved values without limiting them; the host does that in `TryKeep`.
PlayerData::PlayerSetting PlayerData::PlayerSetting::From(const SettingsPlayerDataObject& settings) {
    PlayerSetting setting;
    setting.m_locomotionMode = settings.LocomotionMode();
    setting.m_bowPullingRange = settings.BowPullingRange();
    setting.m_bowAutoRelease = settings.BowAutoRelease() ? 1 : 0;
    setting.m_bowTrajectoryLine = settings.BowTrajectoryLine() ? 1 : 0;
    setting.m_flipMovementHands = settings.FlipMovementHands() ? 1 : 0;
    setting.m_rotationMode = settings.RotationMode();
    setting.m_rotationSpeed = settings.RotationSpeed();
    setting.m_movementSpeed = settings.MovementSpeed();
    setting.m_useUseHandBasedMovement = settings.UseHandBasedMovement() ? 1 : 0;
    return setting;
}

namespace {

// Clamps the number behind the enum to 0 through `last`, so `last` must be the highest enumerator:
// -1 becomes 0, and anything above `last` becomes `last`.
template <class E>
E KeptEnum(E value, E last) {
    return static_cast<E>(std::clamp(static_cast<std::int32_t>(value), 0, static_cast<std::int32_t>(last)));
}

std::uint32_t KeptFlag(std::uint32_t word) { return word != 0 ? 1 : 0; }

}  // namespace

bool PlayerData::PlayerSetting::TryKeep(PlayerSetting& kept) const {
    // Tested before the first write to `kept`, and needed because a clamp lets NaN through: its
    // comparisons are all false. Infinities are refused here too, not clamped.
    if (!std::isfinite(m_movementSpeed)) return false;
    kept.m_locomotionMode = KeptEnum(m_locomotionMode, LocomotionMode::Continuous);
    kept.m_bowPullingRange = KeptEnum(m_bowPullingRange, PullingRange::NotSet);
    kept.m_bowAutoRelease = KeptFlag(m_bowAutoRelease);
    kept.m_bowTrajectoryLine = KeptFlag(m_bowTrajectoryLine);
    kept.m_flipMovementHands = KeptFlag(m_flipMovementHands);
    kept.m_rotationMode = KeptEnum(m_rotationMode, RotationMode::Smooth);
    // A rotation speed of 9 is kept as 4, and a movement speed of 0.1 on the next line as 0.75.
    kept.m_rotationSpeed = std::clamp(m_rotationSpeed, kMinRotationSpeed, kMaxRotationSpeed);
    kept.m_movementSpeed = std::clamp(m_movementSpeed, kMinMovementSpeed, kMaxMovementSpeed);
    kept.m_useUseHandBasedMovement = KeptFlag(m_useUseHandBasedMovement);
    return true;
}

PlayerData::PlayerInventoryAssignment PlayerData::PlayerInventoryAssignment::Create(
    InventoryPlayerDataObject& inventory, ItemType itemType) {
    PlayerInventoryAssignment assignment;
    // A hand with no selection gets an empty id, which means none.
    assignment.m_leftHand.Assign(inventory.GetSelected(itemType, InventorySlot::LeftHand).value_or(""));
    assignment.m_rightHand.Assign(inventory.GetSelected(itemType, InventorySlot::RightHand).value_or(""));
    return assignment;
}

void PlayerData::OnCreate() {
    m_networkPlayer = GetComponent<orvex::NetworkPlayer>();
    m_networkedPlayerAvatar = Owner().GetComponentInChildren<orvex::NetworkedPlayerAvatar>(Inactive::Include);
}

void PlayerData::OnNetworkSpawned() {
    if (!HasInputAuthority()) return;
    UpdatePlayerSettingOnServer();
    UpdateUnlockedWeapons();
    PlayerDataManager& store = PlayerDataManager::Instance();
    m_listensToSaves = true;
    store.AddAndCallObjectChangeListener<CustomizationPlayerDataObject>(this, &PlayerData::OnCustomizationChanged);
    store.AddAndCallObjectChangeListener<InventoryPlayerDataObject>(this, &PlayerData::OnInventoryChanged);
}

void PlayerData::OnNetworkDespawned(bool /*hasState*/) {
    // Only the owner's copy subscribed in `OnNetworkSpawned`; the flag keeps the other copies from
    // removing listeners that they never added.
    if (!m_listensToSaves) return;
    m_listensToSaves = false;
    PlayerDataManager::RemoveObjectChangeListener<CustomizationPlayerDataObject>(this,
                                                                                 &PlayerData::OnCustomizationChanged);
    PlayerDataManager::RemoveObjectChangeListener<InventoryPlayerDataObject>(this, &PlayerData::OnInventoryChanged);
    // Ends a wait still running, so that no avatar calls go out after the despawn.
    m_avatarDelayRoutine.Stop();
}

void PlayerData::OnPlayerSettingsChanged(PlayerSetting /*old*/) { OnChanged.Raise(PlayerSettings.Get()); }

void PlayerData::UpdatePlayerSettingOnServer() {
    RpcUpdatePlayerSetting(PlayerSetting::From(PlayerDataManager::Instance().Get<SettingsPlayerDataObject>()));
}

void PlayerData::UpdateInventory() {
    auto& inventory = PlayerDataManager::Instance().Get<InventoryPlayerDataObject>();
    RpcUpdateInventory(PlayerInventory{PlayerInventoryAssignment::Create(inventory, ItemType::Bow),
                                       PlayerInventoryAssignment::Create(inventory, ItemType::Blade),
                                       PlayerInventoryAssignment::Create(inventory, ItemType::Sai)});
}

void PlayerData::OnInventoryChanged() { UpdateInventory(); }

void PlayerData::OnCustomizationChanged(CustomizationPlayerDataObject& changed) {
    // Changes to any object but the store's current one are ignored, since `SendAvatarInfo` reads
    // the current one.
    if (&changed != &PlayerDataManager::Instance().Get<CustomizationPlayerDataObject>()) return;
    // The first change is sent without a wait. Each later one restarts the wait, so a burst ends
    // in one send: with a delay of 3, changes at 10, 11 and 12 seconds go out at 15.
    const float delay = m_avatarInfoInitialized ? m_avatarDelayBeforeUpdatingServer : 0;
    m_avatarInfoInitialized = true;
    m_avatarDelayRoutine.Stop();
    m_avatarDelayRoutine = StartRoutine(SendAvatarInfo(delay));
}

Routine PlayerData::SendAvatarInfo(float delay) {
    if (delay > 0) co_await Seconds(delay);
    // Read after the wait, so the send carries the newest choices. Every saved entry goes out in
    // its own call, changed or not; the host merges them by area and type.
    const auto& saved = PlayerDataManager::Instance().Get<CustomizationPlayerDataObject>();
    for (const auto& entry : saved.CustomizationDataList()) {
        RpcUpdatePlayerAvatarInfo(
            CustomizationData{entry.m_customizationArea, entry.m_customizationType, ItemId(entry.m_customizationName)});
    }
}

void PlayerData::UpdateUnlockedWeapons() {
    std::vector<std::string> ids;
    for (const Ref<UnlockableList>& list : m_unlockablesToSync) {
        if (!list) continue;
        for (const Ref<Unlockable>& unlocked : list->GetAllUnlocked()) ids.push_back(unlocked->GetReferenceId());
    }
    if (!HasInputAuthority()) return;
    // The host's own player writes the table directly; a client has to upload its ids.
    if (HasStateAuthority()) {
        SetHostUnlockedWeapons(ids);
    } else {
        SendUnlockWeaponsToServer(ids);
    }
}

// The length comes first, lowest byte first, and counts its own 4 bytes, so it is filled in last.
// For "a" and "bc" the total is 4 + 2 + 3 = 9: the bytes 9, 0, 0, 0, then "a|bc|". An id must not
// contain "|", on which the host splits.
std::vector<std::uint8_t> PlayerData::EncodeUnlockUpload(const std::vector<std::string>& ids) {
    std::vector<std::uint8_t> bytes(4);
    for (const std::string& id : ids) {
        bytes.insert(bytes.end(), id.begin(), id.end());
        bytes.push_back('|');
    }
    const auto total = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(total >> (8 * i));
    return bytes;
}

void PlayerData::SendUnlockWeaponsToServer(const std::vector<std::string>& ids) {
    // With no ids nothing is sent, so the host's table stays as it was.
    if (ids.empty()) {
        Logging::LogError("weapon unlock is null", this);
        return;
    }
    const std::size_t count = std::min<std::size_t>(ids.size(), kMaxUnlocks);
    (void)Runner().SendReliableDataToServer(EncodeUnlockUpload({ids.begin(), ids.begin() + count}));
}

void PlayerData::SetHostUnlockedWeapons(const std::vector<std::string>& ids) {
    if (!m_networkPlayer) return Logging::LogError("did not find player something is wrong", this);
    StoreUnlocks(ids);
}

// Replaces the whole table instead of merging into it. The first id that the table does not take
// ends the loop; those before it stay.
void PlayerData::StoreUnlocks(const std::vector<std::string>& ids) {
    Unlocks.Clear();
    for (const std::string& id : ids) {
        if (!Unlocks.Set(ItemId(id), true)) break;
    }
}

// After this the next piece is read as a first one, which must begin with a length.
void PlayerData::EndUpload() {
    m_receivingIncomingData = false;
    m_packetReceived = 0;
    m_byteToReceive = 0;
    m_currentData.clear();
}

// Pieces are appended as they come, so they must arrive in order. An upload of 9 bytes may come as
// 6 and 3: the first piece counts 6 and keeps 2 bytes of text, the second brings the count to 9,
// and only then are the ids split and stored.
void PlayerData::OnWeaponsUnlockDataReceived(std::span<const std::uint8_t> bytes) {
    std::span<const std::uint8_t> text = bytes;
    if (!m_receivingIncomingData) {
        // Only a first piece has to hold the length. A total that could not be a table's is refused, so that a
        // client cannot make the host wait for, or keep, more than one.
        if (bytes.size() < 4) return RefuseUpload("an unlock upload too short for its length");
        std::uint32_t total = 0;
        for (int i = 0; i < 4; ++i) total |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        // A total of exactly 4 is allowed: it announces no ids, and completing it clears the
        // table. The upper limit works out to 4 + 53 * 129 = 6841.
        if (total < 4 || total > static_cast<std::uint32_t>(kMaxUnlockUploadBytes)) {
            return RefuseUpload("an unlock upload of the wrong length", fmt::format("{} bytes", total));
        }
        m_receivingIncomingData = true;
        m_packetReceived = 0;
        m_byteToReceive = static_cast<std::int32_t>(total);
        m_currentData.clear();
        // Only `text` drops the length. The count below goes by `bytes`, because the announced
        // total includes those 4 bytes.
        text = bytes.subspan(4);
    }
    // Only a later piece can be empty, since a first one has at least 4 bytes.
    if (bytes.empty()) return RefuseUpload("an empty piece of an unlock upload");
    // The count never exceeds the total between pieces, so the difference is not negative and the
    // cast holds. A first piece longer than its own total is refused here as well.
    if (bytes.size() > static_cast<std::size_t>(m_byteToReceive - m_packetReceived)) {
        EndUpload();
        return RefuseUpload("an unlock upload that ran past its length");
    }
    m_packetReceived += static_cast<std::int32_t>(bytes.size());
    m_currentData.insert(m_currentData.end(), text.begin(), text.end());
    if (m_packetReceived < m_byteToReceive) return;

    std::vector<std::string> ids;
    std::string part;
    for (std::uint8_t byte : m_currentData) {
        // Empty parts are dropped, so "a||b|" gives "a" and "b".
        if (byte != '|') {
            part.push_back(static_cast<char>(byte));
        } else if (!part.empty()) {
            ids.push_back(std::move(part));
            part.clear();
        }
    }
    // The last id counts even without a closing "|".
    if (!part.empty()) ids.push_back(std::move(part));
    EndUpload();
    StoreUnlocks(ids);
}

void PlayerData::RefuseUpload(std::string_view what, std::string_view detail) {
    RefusalLog::Shared().Refused(InputAuthority(), what, detail);
    // The log entry is made in any case, but the runner is asked to count only while this object
    // is spawned.
    if (IsSpawned()) Runner().CountRefusal(InputAuthority(), engine::net::RefusalReason::BadData);
}

void PlayerData::UpdatePlayerAvatarInfo(const RpcInfo& /*info*/, CustomizationData data) {
    if (m_networkedPlayerAvatar) m_networkedPlayerAvatar->UpdateCustomizationDataList(data);
}

void PlayerData::UpdatePlayerSetting(const RpcInfo& info, PlayerSetting setting) {
    // What every peer applies: each choice within its range, and nothing that is not a number.
    PlayerSetting kept;
    if (!setting.TryKeep(kept))
        return RefusalLog::Shared().Refused(info.source, "settings", "a speed that is no number");
    // Compares byte for byte, which relies on the record being nine words with no padding. Any
    // corrected word shows up, even a flag of 7 kept as 1; that is logged, and the corrected
    // record is still stored.
    if (std::memcmp(&kept, &setting, sizeof kept) != 0)
        RefusalLog::Shared().Refused(info.source, "settings out of range");
    PlayerSettings = kept;
}

void PlayerData::ReceiveInventory(const RpcInfo& /*info*/, PlayerInventory inventory) { Inventory = inventory; }

}  // namespace orvex
