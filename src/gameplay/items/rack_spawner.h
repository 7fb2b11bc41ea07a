#pragma once

#include <map>
#include <vector>

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace orvex {

class GameEventItemEquipped;
class Grabbable;
class GrabbableDesiredLocation;
class IGrabbable;
class IHand;
class UnlockableList;
class UnlockableTemplate;

/// Shows the weapons of a list on anchors. Taking one equips it, and a marker goes to what is equipped. What is locked
/// when the rack is created stays locked on it.
class RackSpawner : public Component {
    DECLARE_TYPE(RackSpawner, Component);

public:
    /// One place on the rack.
    struct Data {
        Ref<GrabbableDesiredLocation> m_spawnAnchor;
        Ref<UnlockableTemplate> m_unlockable;
        bool m_isUnlocked = false;
        bool m_isVacant = false;  ///< Until the next frame puts a new copy there.
        Ref<Grabbable> m_grabbable;
        InventorySlot m_slot = InventorySlot::Unassigned;  ///< The slot whose marker it has.
    };

    void UpdateEquippedState();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { UpdateEquippedState(); }
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AssignAnchors();
    void Spawn(Data& data);
    /// Its copy has been carried off, or has gone back to its pool, as a game's weapons do.
    void GiveUp(Data& data);
    void Lock(Grabbable& copy);
    Routine ShowAsLocked(Ref<Grabbable> copy);
    void OnGrabbed(IGrabbable& grabbable, IHand& hand);
    void OnItemEquipped(const GameEventItemEquipped& event);
    /// The place that the slot's marker must move to; null when it stays.
    Data* Mark(InventorySlot slot, const Ref<UnlockableTemplate>& equipped);
    void MoveTag(Object& tag, Object& anchor) const;

    Ref<UnlockableList> m_unlockableList;
    ItemType m_inventoryType = ItemType::Blade;
    std::vector<InventorySlot> m_inventorySlots{InventorySlot::LeftHand, InventorySlot::RightHand};
    std::vector<Ref<GrabbableDesiredLocation>> m_spawnAnchors;  ///< Copies for which none is left are not shown.
    Ref<Object> m_selected;                                     ///< Optional marker. Its first child places the effect.
    int m_instanceCount = 1;
    bool m_equipSeparateHands = false;
    float m_respawnRadius = 7;  ///< A copy carried farther is replaced; below 0 for never.
    bool m_useTagOffset = false;
    Vec3 m_tagOffset;  ///< In the rack's axes.
    Ref<Material> m_lockedMaterial;
    Ref<Object> m_selectedEffectTemplate;  ///< Optional.

    std::vector<Data> m_data;
    std::vector<Ref<Object>> m_tags;
    std::map<InventorySlot, const Data*> m_lastGrabbed;
};

}  // namespace orvex
