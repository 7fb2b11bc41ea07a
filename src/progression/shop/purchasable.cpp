/*
 * Charges an item's own currency for it, unlocks it and announces the sale, and tells whether a
 * balance covers one of an inventory's locked items.
 */
#include "progression/shop/purchasable.h"

#include <algorithm>

#include "core/events/world_events.h"
#include "progression/currency/currency_config.h"

namespace orvex {

DESCRIBE_TYPE(Purchasable) {
    FIELD(m_description);
    FIELD(m_currency).Required();
    FIELD(m_cost);
    FIELD(m_shopItemOffset);
    FIELD(m_shopItemRotation);
}

DESCRIBE_TYPE(ShopInventory) { FIELD(m_inventory); }

bool Purchasable::Purchase() {
    // The order matters: an owned item is never charged, and nothing is unlocked before the
    // payment has gone through.
    if (IsUnlocked() || !m_currency->ModifyBalance(-m_cost)) return false;
    Unlock();

    GameEventItemPurchased event;
    event.PurchasedItem = this;
    event.m_currency = m_currency;
    event.m_cost = m_cost;
    event.m_itemType = m_template ? Utils::ConvertTagIntoItemType(m_template->Tag()) : ItemType::Unassigned;
    event.Trigger();
    return true;
}

bool ShopInventory::CanAffordCheapestItem(const CurrencyConfig& currency) const {
    const int balance = currency.GetBalance();
    // With a balance of 50, locked items at 80 and 40 give true. An empty or fully unlocked
    // inventory gives false.
    return std::ranges::any_of(
        m_inventory, [&](const Ref<Purchasable>& item) { return !item->IsUnlocked() && item->m_cost <= balance; });
}

}  // namespace orvex
