/*
 * Moves a first purchase through a series of states, driven by events from the shop, its items and
 * the player's bank. OnEnable waits until the shop is initialised; InitializeTutorial then either
 * finishes at once or picks the opening state and subscribes. The handlers judge from the current
 * state where to go and hand that to UpdateState, which saves it and swaps what is presented. A
 * successful purchase ends in CompleteTutorial, which disables the component.
 */
#include "progression/shop/shop_tutorial.h"

#include <algorithm>

#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/player_bank.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item.h"

namespace orvex {
namespace {

using enum ShopTutorial::ShopTutorialState;

TutorialPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<TutorialPlayerDataObject>(); }

}  // namespace

DESCRIBE_TYPE(ShopTutorial::TutorialEvent) {
    FIELD(m_assignedState);
    FIELD(m_onStateReached);
    FIELD(m_objectsEnabledDuringState);
}

DESCRIBE_TYPE(ShopTutorial) {
    FIELD(m_shop).Required();
    FIELD(m_starfruitConfig).Required();
    FIELD(m_tutorialState);
    FIELD(m_tutorialStateEvents);
    FIELD(m_tutorialObjects);
    OPERATION(CompleteTutorial);
}

void ShopTutorial::OnEnable() {
    if (m_shop->IsInitialized()) return InitializeTutorial();
    m_shop->OnInitializeComplete.Subscribe(this, &ShopTutorial::InitializeTutorial);
}

void ShopTutorial::OnDisable() {
    PlayerBank::OnBalanceModified->UnsubscribeAll(this);
    Shop::OnPurchase->UnsubscribeAll(this);
    Shop::OnItemRemovedFromCart->UnsubscribeAll(this);
    Shop::OnItemAddedToCart->UnsubscribeAll(this);
    // The events above are static and can be released without a shop; the rest belong to the shop
    // and its items.
    if (!m_shop) return;

    m_shop->OnInitializeComplete.UnsubscribeAll(this);
    for (const Ref<ShopItem>& item : m_shop->ShopItems()) {
        if (!item) continue;
        item->OnShopItemGrabbed.UnsubscribeAll(this);
        item->OnShopItemReleased.UnsubscribeAll(this);
    }
}

void ShopTutorial::InitializeTutorial() {
    // A saved 4 (PurchasedWeapon) or 5 (Complete) counts as done even if the completed flag is not
    // set. Lower numbers are not read back into m_tutorialState.
    if (Saved().CompletedShopTutorial() || Saved().ShopTutorialStateValue() > static_cast<int>(PlacedWeaponInCart)) {
        return CompleteTutorial();
    }
    // Running the present balance through the handler settles the opening state without waiting
    // for the balance to change.
    OnCurrencyGained(*m_starfruitConfig, m_starfruitConfig->GetBalance());

    // Grabs and releases go unheard while this is disabled, so an old count cannot be carried
    // over.
    m_grabbedObjects = 0;
    for (const Ref<ShopItem>& item : m_shop->ShopItems()) {
        item->OnShopItemGrabbed.Subscribe(this, &ShopTutorial::OnShopItemGrabbed);
        item->OnShopItemReleased.Subscribe(this, &ShopTutorial::OnShopItemReleased);
    }
    PlayerBank::OnBalanceModified->Subscribe(this, &ShopTutorial::OnCurrencyGained);
    Shop::OnItemRemovedFromCart->Subscribe(this, &ShopTutorial::OnItemRemovedFromCart);
    Shop::OnItemAddedToCart->Subscribe(this, &ShopTutorial::OnItemAddedToCart);
    Shop::OnPurchase->Subscribe(this, &ShopTutorial::OnShopItemPurchased);
}

void ShopTutorial::CompleteTutorial() {
    Saved().SetCompletedShopTutorial(true);
    for (const Ref<Object>& object : m_tutorialObjects) object->SetActive(false);
    SetEnabled(false);
}

void ShopTutorial::UpdateState(ShopTutorialState toState, bool forceUpdate) {
    const ShopTutorialState previous = std::exchange(m_tutorialState, toState);
    Saved().SetShopTutorialStateValue(static_cast<int>(toState));
    if (toState != previous || forceUpdate) {
        // Hiding comes first, so an object listed under both states ends up active. A forced
        // update to the same state switches its objects off and on and raises its event again.
        Present(previous, false);
        Present(toState, true);
    }
    // This comes last, so that the final state's event is raised before the tutorial's objects go
    // off.
    if (toState == PurchasedWeapon || toState == Complete) CompleteTutorial();
}

void ShopTutorial::Present(ShopTutorialState state, bool shown) {
    const auto event = std::ranges::find(m_tutorialStateEvents, state, &TutorialEvent::m_assignedState);
    if (event == m_tutorialStateEvents.end()) return;
    for (const Ref<Object>& object : event->m_objectsEnabledDuringState) object->SetActive(shown);
    if (shown) event->m_onStateReached.Raise();
}

void ShopTutorial::OnCurrencyGained(CurrencyConfig& currency, int /*balance*/) {
    if (m_starfruitConfig != &currency) return;
    // Enough money only lifts the player out of NotEnoughCurrency; later steps stay as they are.
    // Too little sends states 0 to 3 back to it, but not 4 or 5, so a falling balance cannot undo
    // a purchase.
    if (m_shop->m_inventory->CanAffordCheapestItem(currency)) {
        if (m_tutorialState == NotEnoughCurrency) UpdateState(ReadyToStart, false);
    } else if (m_tutorialState <= PlacedWeaponInCart) {
        // Forced, because the state is NotEnoughCurrency by default and an unforced update would
        // present nothing.
        UpdateState(NotEnoughCurrency, true);
    }
}

void ShopTutorial::OnShopItemGrabbed() {
    ++m_grabbedObjects;
    if (m_tutorialState == ReadyToStart) UpdateState(GrabbedWeapon, false);
}

void ShopTutorial::OnShopItemReleased() {
    --m_grabbedObjects;
    // PlacedWeaponInCart is left out, so letting go of an item once it is in the cart does not
    // lose that step.
    if (m_tutorialState == ReadyToStart || m_tutorialState == GrabbedWeapon) UpdateState(ReadyToStart, false);
}

void ShopTutorial::OnItemAddedToCart() {
    if (m_tutorialState != NotEnoughCurrency) UpdateState(PlacedWeaponInCart, false);
}

void ShopTutorial::OnItemRemovedFromCart() {
    if (m_tutorialState == NotEnoughCurrency) return;
    // With the cart empty but one item still in a hand, this gives GrabbedWeapon, not
    // ReadyToStart.
    UpdateState(m_shop->ShoppingCartEmpty() && !AnyItemGrabbed() ? ReadyToStart : GrabbedWeapon, false);
}

void ShopTutorial::OnShopItemPurchased(bool success, Shop& /*shop*/, ShopItem& /*item*/) {
    if (success) UpdateState(PurchasedWeapon, true);
}

}  // namespace orvex
