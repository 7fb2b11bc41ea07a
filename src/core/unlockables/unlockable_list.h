#pragma once

#include <string_view>
#include <vector>

#include "core/unlockables/unlockable.h"

namespace orvex {

/// Unlockables that count as one. It has no record of its own, so its own events are never raised.
class UnlockableList : public Unlockable {
    DECLARE_TYPE(UnlockableList, Unlockable);

public:
    /// `Default` is the first unlocked member and `Newest` the last, both in list order.
    enum class SelectionType { Default, Selected, Random, Newest };

    /// Tries every locked member, and tells whether all of them unlocked.
    bool Unlock() override;
    bool IsUnlocked() const override;
    void Check(Faults& faults) const override;

    std::vector<Ref<Unlockable>> GetAllUnlocked() const;

    /// Empty when there is no such member, or it is no `T`. `Selected` picks at random without both a type and a slot.
    template <class T = Unlockable>
    Ref<T> GetUnlocked(SelectionType selection, ItemType itemType = ItemType::Unassigned,
                       InventorySlot slot = InventorySlot::Unassigned) const {
        return PickUnlocked(selection, itemType, slot).template As<T>();
    }

    /// The first member with that id; empty when it is no `T`.
    template <class T = Unlockable>
    Ref<T> Get(std::string_view id) const {
        return FindById(m_unlockables, id).template As<T>();
    }

    /// Subscribes to the unlocking of each member that can still be earned.
    template <class Owner, class Function>
    void SubscribeToAllUnlocks(Owner* owner, Function function) const {
        for (const Ref<Unlockable>& member : m_unlockables) {
            if (member->m_unlockedByDefault || member->IsUnlocked() || !member->IsVisible()) continue;
            member->OnUnlock.Subscribe(owner, function);
        }
    }

    std::vector<Ref<Unlockable>> m_unlockables;

private:
    static Ref<Unlockable> FindById(const std::vector<Ref<Unlockable>>& members, std::string_view id);
    Ref<Unlockable> PickUnlocked(SelectionType selection, ItemType itemType, InventorySlot slot) const;
};

}  // namespace orvex
