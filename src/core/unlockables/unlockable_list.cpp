/*
 * Makes a group of unlockables behave as one by passing questions and unlocks on to its members,
 * which may be lists themselves. Picking a member first narrows the list to the unlocked ones, in
 * list order, and then chooses among those.
 */
#include "core/unlockables/unlockable_list.h"

#include <set>

#include "core/collections/list_operations.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"

namespace orvex {
namespace {

void CollectInnerLists(const UnlockableList& list, std::set<const UnlockableList*>& found) {
    for (const Ref<Unlockable>& member : list.m_unlockables) {
        const UnlockableList* inner = Cast<UnlockableList>(member.Get());
        // A list found before isn't entered again, which ends the recursion on a cycle. If A holds
        // B and B holds A, starting from A finds B, then A, and stops.
        if (inner && found.insert(inner).second) CollectInnerLists(*inner, found);
    }
}

}  // namespace

DESCRIBE_TYPE(UnlockableList) { FIELD(m_unlockables); }

bool UnlockableList::Unlock() {
    bool allUnlocked = true;
    for (const Ref<Unlockable>& member : m_unlockables) {
        // Asks first because a plain member's `Unlock` also gives false when it is unlocked
        // already, which would count as a failure. An empty list gives true.
        if (!member->IsUnlocked() && !member->Unlock()) allUnlocked = false;
    }
    return allUnlocked;
}

bool UnlockableList::IsUnlocked() const { return std::ranges::all_of(m_unlockables, &Unlockable::IsUnlocked); }

void UnlockableList::Check(Faults& faults) const {
    std::set<const UnlockableList*> inner;
    CollectInnerLists(*this, inner);
    // The search doesn't add its starting list, so finding it here means that some member leads
    // back to it. `IsUnlocked` could then call itself without end.
    if (inner.contains(this)) faults.emplace_back("the list contains itself");
}

std::vector<Ref<Unlockable>> UnlockableList::GetAllUnlocked() const {
    return Utils::Filter(m_unlockables, &Unlockable::IsUnlocked);
}

Ref<Unlockable> UnlockableList::FindById(const std::vector<Ref<Unlockable>>& members, std::string_view id) {
    const auto found = std::ranges::find(members, id, &Unlockable::m_id);
    return found == members.end() ? nullptr : *found;
}

Ref<Unlockable> UnlockableList::PickUnlocked(SelectionType selection, ItemType itemType, InventorySlot slot) const {
    const std::vector<Ref<Unlockable>> unlocked = GetAllUnlocked();
    if (unlocked.empty()) return nullptr;

    if (selection == SelectionType::Selected && itemType != ItemType::Unassigned && slot != InventorySlot::Unassigned) {
        const auto id = PlayerDataManager::Instance().Get<InventoryPlayerDataObject>().GetUnlockableId(itemType, slot);
        // Searches the unlocked members only, so a chosen item that is still locked or belongs to
        // another list gives null.
        return id ? FindById(unlocked, *id) : nullptr;
    }
    switch (selection) {
        // Reached only when the type or the slot is unassigned.
        case SelectionType::Selected:
        case SelectionType::Random: return Extensions::Random(unlocked);
        // Goes by position, not by time of unlocking: with A, B and C listed and B locked, this
        // gives C even if A was unlocked last.
        case SelectionType::Newest: return unlocked.back();
        default: return unlocked.front();
    }
}

}  // namespace orvex
