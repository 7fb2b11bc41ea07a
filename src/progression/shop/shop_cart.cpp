/*
 * Keeps the cart, its rows and its totals in step. An item held over the cart waits in a second
 * list; OnFrame moves it into the cart once it is let go, and back when it is picked up again.
 * Adding goes through AddToCart and removal through TakeOutOfCart, so the list, the item's flag,
 * the row and the currency's total change together, and listeners hear of it afterwards.
 */
#include <algorithm>

#include "core/collections/list_operations.h"
#include "engine/text/text_graphic.h"
#include "progression/currency/currency_config.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_cart_parts.h"
#include "progression/shop/shop_item.h"
#include "progression/shop/shop_item_display.h"

namespace orvex {
namespace {

// Searches from the back, so the latest entry wins, and skips empty references.
Ref<ShopItem> LastThatIsHeld(const std::vector<Ref<ShopItem>>& items, bool held) {
    const auto found = std::find_if(items.rbegin(), items.rend(),
                                    [&](const Ref<ShopItem>& item) { return item && item->IsHeld() == held; });
    return found == items.rend() ? nullptr : *found;
}

}  // namespace

void Shop::OnFrame() {
    if (!m_isShopActive) return;
    if (const Ref<ShopItem> letGo = LastThatIsHeld(m_playerHeldShoppingCartItems, false)) {
        TogglePlayerHeldShopItem(*letGo, false);
        AddToCart(*letGo);
    }
    if (const Ref<ShopItem> pickedUp = LastThatIsHeld(m_shoppingCart, true)) {
        TogglePlayerHeldShopItem(*pickedUp, true);
        // False is needed here: with true, the entry just added to the held list would be erased
        // and the item would stay in the cart.
        RemoveFromCart(*pickedUp, false);
    }
}

bool Shop::IsInCart(const ShopItem& item) const { return Utils::Contains(m_shoppingCart, &item); }

void Shop::TogglePlayerHeldShopItem(ShopItem& item, bool add) {
    // Erasing first keeps an item from being listed twice.
    std::erase(m_playerHeldShoppingCartItems, &item);
    if (add) m_playerHeldShoppingCartItems.push_back(item);
}

void Shop::AddToCart(ShopItem& item) {
    if (item.IsHeld()) return TogglePlayerHeldShopItem(item, true);
    if (IsInCart(item)) return;

    m_shoppingCart.push_back(item);
    item.m_inCart = true;
    // Without a free row the item still counts towards the cart and the total, only unlisted.
    const auto row = std::ranges::find(m_shoppingCartItemDisplays, false, &ShopCartItemDisplay::InUse);
    if (row != m_shoppingCartItemDisplays.end()) (*row)->Initialize(item, *m_shoppingCartDisplayParent);
    ShowCart(m_shoppingCartTotal[item.Purchasable().m_currency] += item.Purchasable().m_cost);
    OnItemAddedToCart->Raise(*this, item);
}

void Shop::RemoveFromCart(ShopItem& item, bool checkForHeldItem) {
    if (checkForHeldItem && std::erase(m_playerHeldShoppingCartItems, &item) > 0) return;
    if (TakeOutOfCart(item)) OnItemRemovedFromCart->Raise(*this, item);
}

bool Shop::TakeOutOfCart(ShopItem& item) {
    if (std::erase(m_shoppingCart, &item) == 0) return false;
    item.m_inCart = false;
    for (const Ref<ShopCartItemDisplay>& row : m_shoppingCartItemDisplays) {
        if (row->Item() == &item) row->Deactivate(Owner());
    }
    // Reached only if the item was in the cart, so a cost is not subtracted twice: 75 less 45
    // leaves 30. The cost must not change while the item is in the cart.
    ShowCart(m_shoppingCartTotal[item.Purchasable().m_currency] -= item.Purchasable().m_cost);
    return true;
}

void Shop::ShowCart(int total) {
    m_shoppingCartTotalText->SetText(std::to_string(total));
    if (m_shoppingCartEmptyEffect) m_shoppingCartEmptyEffect->SetActive(ShoppingCartEmpty());
}

Ref<ShopItem> Shop::FindDisplayed(const Object* object) const {
    const auto search = [&](const Displays& displays) -> Ref<ShopItem> {
        for (const Ref<ShopItemDisplay>& display : displays) {
            if (display->SpawnedItem() == object) return display->ShopItem();
        }
        return nullptr;
    };
    // A display without an object would otherwise match null.
    if (!object) return nullptr;
    const Ref<ShopItem> secondary = HasSecondaryItems() ? search(m_secondaryItemDisplays) : nullptr;
    return secondary ? secondary : search(m_itemDisplays);
}

bool Shop::AddToCart(const Object* object) {
    const Ref<ShopItem> item = FindDisplayed(object);
    if (item) AddToCart(*item);
    // True means the object was recognised, even if the cart did not change.
    return static_cast<bool>(item);
}

bool Shop::RemoveFromCart(const Object* object) {
    const Ref<ShopItem> item = FindDisplayed(object);
    if (item) RemoveFromCart(*item, true);
    return static_cast<bool>(item);
}

void Shop::ToggleInCart(ShopItem& item) { IsInCart(item) ? RemoveFromCart(item, true) : AddToCart(item); }

void Shop::RemoveAllItemsFromCart() {
    // Goes through the items for sale, not just the cart, so that held ones are forgotten too.
    for (const Ref<ShopItem>& item : std::vector(m_shopItems)) {
        if (item) RemoveFromCart(*item, true);
    }
}

}  // namespace orvex
