#pragma once

#include <map>
#include <vector>

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace orvex {

class CurrencyConfig;
class Purchasable;
class ShopCartItemDisplay;
class ShopInventory;
class ShopItem;
class ShopItemDisplay;
class ShopItemTag;

/// Sells the locked items of an inventory. In a physical shop they lie on displays and are carried to a cart; otherwise
/// they are rows of a screen, toggled into the cart.
///
/// shop.cpp stocks and sells, and shop_cart.cpp keeps the cart.
class Shop : public Component {
    DECLARE_TYPE(Shop, Component);

public:
    /// With whether it succeeded. The wallet has changed by then.
    static inline PerRun<Event<bool, Shop&, ShopItem&>> OnPurchase;
    static inline PerRun<Event<Shop&, ShopItem&>> OnItemAddedToCart;
    static inline PerRun<Event<Shop&, ShopItem&>> OnItemRemovedFromCart;
    static inline PerRun<Event<Shop&>> OnShopDisabled;

    void Initialize();
    /// While the player is at the shop. Only then does the cart follow what is let go and picked up inside it.
    void SetShopActive(bool active);
    /// Empties the cart and sends every item home.
    void ResetAllItems();

    /// An item that is held counts only once it is let go.
    void AddToCart(ShopItem& item);
    /// With `checkForHeldItem`, an item that is held over the cart is only forgotten.
    void RemoveFromCart(ShopItem& item, bool checkForHeldItem);
    /// By the object of a displayed item; false for any other.
    bool AddToCart(const Object* object);
    bool RemoveFromCart(const Object* object);
    void ToggleInCart(ShopItem& item);
    void TogglePlayerHeldShopItem(ShopItem& item, bool add);
    void RemoveAllItemsFromCart();
    bool IsInCart(const ShopItem& item) const;

    /// Buys nothing unless the player can pay for everything.
    void PurchaseCart();
    /// False when it is held, owned already or too dear.
    bool PurchaseItem(ShopItem& item);

    bool SoldOut() const { return m_shopItems.empty(); }
    bool ShoppingCartEmpty() const { return m_shoppingCart.empty(); }
    bool IsInitialized() const { return m_isInitialized; }
    /// Those still for sale, in the inventory's order.
    const std::vector<Ref<ShopItem>>& ShopItems() const { return m_shopItems; }

    Ref<ShopInventory> m_inventory;
    Ref<ShopItemTag> m_itemTagTemplate;
    Event<> OnInitializeComplete;

private:
    using Displays = std::vector<Ref<ShopItemDisplay>>;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Stock(Purchasable& purchasable);
    void SpawnShopItem(ShopItem& item);
    void RemoveFromSale(ShopItem& item);
    bool HasSecondaryItems() const { return m_secondaryItemType != ItemType::Unassigned; }
    Displays& DisplaysFor(const Purchasable& purchasable);
    void CloseShutters();
    void SetHighPerformance(bool high);

    Ref<ShopItem> FindDisplayed(const Object* object) const;
    /// False when it was not in the cart. Raises nothing.
    bool TakeOutOfCart(ShopItem& item);
    void ShowCart(int total);

    Ref<ShopItem> m_shopItemTemplate;
    Ref<Animator> m_shopAnimator;  ///< Optional.

    bool m_isPhysicalShop = false;
    Displays m_itemDisplays;
    ItemType m_secondaryItemType = ItemType::Unassigned;  ///< The kind that goes to the secondary displays.
    Displays m_secondaryItemDisplays;
    bool m_noActivationIfSoldOut = true;
    EventList<> m_onActivateShop;
    EventList<> m_deactivateShop;

    Ref<Object> m_shopItemParent;         ///< Of the rows, when the shop is not physical.
    Ref<Object> m_purchaseSpawnPosition;  ///< Where such a shop puts what is bought.

    EventList<> m_onPurchaseSuccess;
    EventList<> m_onPurchaseFailure;
    EventList<> m_onSoldOut;

    Ref<TextGraphic> m_shoppingCartTotalText;  ///< Of the currency that changed last.
    Ref<Object> m_shoppingCartEmptyEffect;     ///< Optional.
    Ref<Object> m_shoppingCartDisplayParent;
    std::vector<Ref<ShopCartItemDisplay>> m_shoppingCartItemDisplays;

    bool m_isInitialized = false;
    bool m_isShopActive = false;
    std::vector<Ref<ShopItem>> m_shopItems;
    std::vector<Ref<ShopItem>> m_shoppingCart;
    std::vector<Ref<ShopItem>> m_playerHeldShoppingCartItems;
    std::map<Ref<CurrencyConfig>, int> m_shoppingCartTotal;
};

}  // namespace orvex
