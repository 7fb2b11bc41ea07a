/*
 * Stocks a shop from its inventory at start, opens and closes it, and turns the cart into
 * purchases. Each locked entry becomes a shop item, which in a physical shop is also given a free
 * display. A purchase runs from PurchaseCart through PurchaseItem to RemoveFromSale, and the
 * OnPurchase event in the middle lets the item give up its object before it is destroyed. The list
 * of items for sale decides whether the shop is sold out; the cart and its totals are shared with
 * the cart code.
 */
#include "progression/shop/shop.h"

#include <algorithm>

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/pools/object_pool.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/text/text_graphic.h"
#include "platform/provider_base.h"
#include "progression/currency/currency_config.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop_cart_parts.h"
#include "progression/shop/shop_item.h"
#include "progression/shop/shop_item_display.h"
#include "progression/shop/shop_item_tag.h"

namespace orvex {

DESCRIBE_TYPE(Shop) {
    FIELD(m_inventory).Required();
    FIELD(m_shopItemTemplate).Required();
    FIELD(m_shopAnimator);
    FIELD(m_isPhysicalShop);
    FIELD(m_itemDisplays);
    FIELD(m_secondaryItemType);
    FIELD(m_secondaryItemDisplays);
    FIELD(m_noActivationIfSoldOut);
    FIELD(m_onActivateShop);
    FIELD(m_deactivateShop);
    FIELD(m_shopItemParent);
    FIELD(m_purchaseSpawnPosition);
    FIELD(m_itemTagTemplate);
    FIELD(m_onPurchaseSuccess);
    FIELD(m_onPurchaseFailure);
    FIELD(m_onSoldOut);
    FIELD(m_shoppingCartTotalText).Required();
    FIELD(m_shoppingCartEmptyEffect);
    FIELD(m_shoppingCartDisplayParent);
    FIELD(m_shoppingCartItemDisplays);
    OPERATION(PurchaseCart);
    OPERATION(SetShopActive);
    OPERATION(ResetAllItems);
    OPERATION(RemoveAllItemsFromCart);
}

void Shop::OnStart() {
    for (const Ref<ShopCartItemDisplay>& row : m_shoppingCartItemDisplays) row->Deactivate(Owner());
    Initialize();
}

void Shop::OnEnable() {
    if (!m_isShopActive && m_isInitialized) CloseShutters();
}

void Shop::OnDisable() {
    // Cleared directly, so m_deactivateShop is not raised. The cart is emptied before the displays
    // hear OnShopDisabled and put their items back.
    m_isShopActive = false;
    RemoveAllItemsFromCart();
    OnShopDisabled->Raise(*this);
    CloseShutters();
    SetHighPerformance(false);
}

void Shop::Initialize() {
    for (const Ref<Purchasable>& purchasable : m_inventory->m_inventory) {
        if (!purchasable->IsUnlocked()) Stock(*purchasable);
    }
    m_isInitialized = true;
    OnInitializeComplete.Raise();
    if (SoldOut()) {
        m_onSoldOut.Raise();
    } else if (m_shoppingCartEmptyEffect) {
        m_shoppingCartEmptyEffect->SetActive(ShoppingCartEmpty());
    }
}

void Shop::Stock(Purchasable& purchasable) {
    ShopItem& item = Instantiate(*m_shopItemTemplate, &Owner());
    // Must come before SpawnShopItem, which hands the object spawned here to a display.
    item.Initialize(*this, purchasable);
    if (m_isPhysicalShop) {
        SpawnShopItem(item);
    } else if (m_shopItemParent) {
        PlaceUnder(item.Owner(), *m_shopItemParent);
    }
    m_shopItems.push_back(item);
}

void Shop::SpawnShopItem(ShopItem& item) {
    const Displays& displays = DisplaysFor(item.Purchasable());
    const auto free = std::ranges::find_if(displays, [](const auto& display) { return !display->ShopItem(); });
    // With every display taken, the item stays for sale but gets no place.
    if (free == displays.end()) return;

    const Purchasable& purchasable = item.Purchasable();
    PlaceUnder(item.Owner(), (*free)->ItemPosition(), purchasable.m_shopItemOffset,
               FromEuler(purchasable.m_shopItemRotation));
    (*free)->Initialize(*this, item, item.SpawnedObject());
}

Shop::Displays& Shop::DisplaysFor(const Purchasable& purchasable) {
    return HasSecondaryItems() && purchasable.m_itemType == m_secondaryItemType ? m_secondaryItemDisplays
                                                                                : m_itemDisplays;
}

void Shop::SetShopActive(bool active) {
    // Being sold out blocks only activation: a shop that sells its last item while active can
    // still be deactivated.
    if (active == m_isShopActive || (active && m_noActivationIfSoldOut && SoldOut())) return;
    m_isShopActive = active;
    SetHighPerformance(active);
    (active ? m_onActivateShop : m_deactivateShop).Raise();
}

void Shop::SetHighPerformance(bool high) {
    using Platform::ProviderBase;
    if (!ProviderBase::Instance) return;
    if (high) {
        ProviderBase::Instance->HighPerformanceModeCPU.Lock(this, ProviderBase::HighPerformanceType::Medium);
    } else {
        ProviderBase::Instance->HighPerformanceModeCPU.Release(this);
    }
}

void Shop::CloseShutters() {
    if (!m_shopAnimator) return;
    // An open trigger still pending would otherwise survive the closing.
    m_shopAnimator->ResetTrigger(AnimatorStringIds::Open);
    m_shopAnimator->SetTrigger(AnimatorStringIds::Close);
}

void Shop::ResetAllItems() {
    RemoveAllItemsFromCart();
    for (const Ref<ShopItemDisplay>& display : m_itemDisplays) display->ResetItem();
    if (!HasSecondaryItems()) return;
    for (const Ref<ShopItemDisplay>& display : m_secondaryItemDisplays) display->ResetItem();
}

void Shop::PurchaseCart() {
    if (ShoppingCartEmpty()) return;
    // Checks every currency's total before anything is charged. With 60 in the wallet, items at 30
    // and 40 total 70, so neither is bought.
    for (const auto& [currency, total] : m_shoppingCartTotal) {
        if (currency->GetBalance() < total) return m_onPurchaseFailure.Raise();
    }
    // An item in a hand stops the purchase silently, with no failure event.
    if (std::ranges::any_of(m_shoppingCart, &ShopItem::IsHeld)) return;

    bool boughtAll = true;
    // Walks a copy, because RemoveFromSale takes items out of m_shoppingCart during the loop.
    for (const Ref<ShopItem>& item : std::vector(m_shoppingCart)) {
        if (PurchaseItem(*item)) {
            // Does nothing if RemoveFromSale has done it already; it matters when PurchaseItem
            // returned early because the shop was off.
            TakeOutOfCart(*item);
        } else {
            boughtAll = false;
            RemoveFromCart(*item, false);
        }
    }
    (boughtAll ? m_onPurchaseSuccess : m_onPurchaseFailure).Raise();
}

bool Shop::PurchaseItem(ShopItem& item) {
    if (item.IsHeld()) return false;
    Purchasable& purchasable = item.Purchasable();
    const bool success = purchasable.Purchase();
    // Raised for failures too. On success the item's own handler detaches the bought object here,
    // which must precede RemoveFromSale, as that destroys the item with its children.
    OnPurchase->Raise(success, *this, item);
    // A listener may have disabled the shop; the result then stands, but nothing below runs.
    if (!IsActiveAndEnabled()) return success;

    if (success && !m_isPhysicalShop) {
        ObjectPool::GetObject(purchasable.m_template, m_purchaseSpawnPosition->Position(),
                              m_purchaseSpawnPosition->Rotation());
    }
    if (success) RemoveFromSale(item);
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::ItemTransaction{
        .shopID = Owner().Name(), .itemID = purchasable.m_id, .cost = purchasable.m_cost, .success = success});
    return success;
}

void Shop::RemoveFromSale(ShopItem& item) {
    std::erase(m_shopItems, &item);
    Displays& displays = DisplaysFor(item.Purchasable());
    // The display leaves the list with its item, so later resets and searches pass over it.
    if (const auto home = std::ranges::find(displays, Ref(item), &ShopItemDisplay::ShopItem); home != displays.end()) {
        (*home)->Uninitialize();
        displays.erase(home);
    }
    // TakeOutOfCart refreshes the cart's text itself when the item was in it; otherwise that is
    // done here.
    if (!TakeOutOfCart(item)) ShowCart(m_shoppingCartTotal[item.Purchasable().m_currency]);
    if (SoldOut()) m_onSoldOut.Raise();
    Destroy(item.Owner());
}

}  // namespace orvex
