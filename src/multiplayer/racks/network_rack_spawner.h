#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/net/rpc.h"

namespace engine {
class Renderer;
}

namespace orvex {

class GameEventItemEquipped;
class IHand;
class NetworkGrabbable;
class NetworkHand;
class UnlockableList;
class UnlockableTemplate;

/// The weapon rack of a session: one networked weapon of each item of its list hangs at its own anchor, and the host
/// hangs a new one on every empty anchor each few seconds. Taking a weapon equips it on the taker's device, for the
/// hand that took it, and every device moves the rack's markers to the items that its own player has equipped.
class NetworkRackSpawner : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkRackSpawner, NetworkBehaviour);

public:
    using RpcInfo = engine::net::RpcInfo;

    /// One place on the rack and the item that hangs there.
    struct Data {
        Ref<Object> m_spawnAnchor;
        Ref<UnlockableTemplate> m_unlockable;
        Ref<NetworkGrabbable> m_grabbable;  ///< None while the place is empty.
    };

    /// A marker of the item that one slot has equipped.
    struct SelectionData {
        DECLARE_RECORD(SelectionData);

        Ref<Object> m_tag;  ///< Its first child is where the selected effect appears.
        InventorySlot m_slot = InventorySlot::LeftHand;
        Ref<UnlockableTemplate> m_unlockable;  ///< What it marks now.
    };

    /// Moves each marker to the place of its slot's item, or hides it when the item is not on this rack.
    void UpdateEquippedState(bool effects);
    /// On the host: hangs a weapon on every empty place.
    void Spawn(bool effects);
    /// Equips the item of the place for the hand's side, or for both hands.
    void Activate(const Data& data, IHand& hand);
    /// Shows the refill effect when the visible renderer is in the local player's view.
    void SpawnEffect(Vec3 position, Quat rotation);

    void ActivateOnTarget(const RpcInfo& info, std::int32_t index, Ref<NetworkHand> hand);
    /// From the host to the player who took the weapon.
    engine::net::Rpc<&NetworkRackSpawner::ActivateOnTarget> RpcActivate{this, engine::net::RpcSources::StateAuthority,
                                                                        engine::net::RpcTargets::All};

    void SpawnEffectOnAll(const RpcInfo& info, Vec3 position, Quat rotation);
    /// From the host, which alone refills the rack, to everyone, the host included, without resending a lost one.
    engine::net::Rpc<&NetworkRackSpawner::SpawnEffectOnAll> RpcSpawnEffect{
        this, engine::net::RpcSources::StateAuthority, engine::net::RpcTargets::All,
        engine::net::RpcChannel::Unreliable};

    void Check(Faults& faults) const override;

    const std::vector<Data>& Entries() const { return m_data; }
    const std::vector<SelectionData>& SelectionTags() const { return m_selectionTags; }

protected:
    /// The spawned object, or none when the template's pool is dry, it is not networked or there is no session. On
    /// the host, through the session's runner; the parent is not used.
    virtual Ref<Object> GetObject(const Ref<Object>& networkTemplate, Vec3 position, Quat rotation, Object* parent);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;

    void OnItemEquipped(const GameEventItemEquipped& event);
    void OnTaken(NetworkGrabbable& grabbable, NetworkHand& hand);
    void Forget(NetworkGrabbable& grabbable);

    float m_respawnCheckFrequency = 3;  ///< Seconds between refills.
    Ref<UnlockableList> m_unlockableList;
    ItemType m_inventoryType = ItemType::Blade;
    std::vector<Ref<Object>> m_spawnAnchors;  ///< Used in order; items beyond the last one are not offered.
    std::vector<SelectionData> m_selectionTags;
    bool m_equipEnabled = true;                          ///< Taking a weapon equips it, and the markers show.
    bool m_equipPerHand = true;                          ///< Only for the hand that took it; otherwise for both.
    Ref<Object> m_selectedEffectTemplate;                ///< Optional: shown where a marker arrives.
    Ref<Object> m_spawnEffectTemplate;                   ///< Optional: shown where a weapon is refilled.
    Ref<engine::Renderer> m_spawnEffectVisibleRenderer;  ///< Whose bounds must be in view; needed with the above.

    float m_waitTime = 0;  ///< Seconds to the next refill.
    std::vector<Data> m_data;
    bool m_spawnEnabled = false;  ///< On the host while spawned.
};

}  // namespace orvex
