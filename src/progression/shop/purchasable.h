#pragma once

#include <vector>

#include "core/unlockables/unlockable_template.h"

namespace orvex {

class CurrencyConfig;

/// An item with a price. Buying it unlocks it for good.
class Purchasable : public UnlockableTemplate {
    DECLARE_TYPE(Purchasable, UnlockableTemplate);

public:
    /// False when the player has it already, or cannot pay.
    bool Purchase();

    LocalisedString m_description;
    Ref<CurrencyConfig> m_currency;
    int m_cost = 0;
    Vec3 m_shopItemOffset;    ///< On a display's anchor.
    Vec3 m_shopItemRotation;  ///< Euler degrees.
};

/// What a shop offers, in order.
class ShopInventory : public Asset {
    DECLARE_TYPE(ShopInventory, Asset);

public:
    /// Compares the costs of the locked items with that balance, whatever their own currencies.
    bool CanAffordCheapestItem(const CurrencyConfig& currency) const;

    std::vector<Ref<Purchasable>> m_inventory;
};

}  // namespace orvex
