/*
 * Passes what enters or leaves the cart's volume on to the shop, and shows the cart's items in
 * rows that are reused. A row is free while it has no item, which is how the shop finds one to
 * fill.
 */
#include "progression/shop/shop_cart_parts.h"

#include "engine/localisation/localisation.h"
#include "engine/physics/collider.h"
#include "engine/text/text_graphic.h"
#include "player/grabbing/grabbable.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item.h"

namespace orvex {

DESCRIBE_TYPE(ShopItemCartTrigger) {
    FIELD(m_shop).Required();
    FIELD(m_validLayerMask);
}

DESCRIBE_TYPE(ShopCartItemDisplay) {
    FIELD(m_itemNameText).Required();
    FIELD(m_costText).Required();
}

void ShopItemCartTrigger::OnTriggerEnter(Collider& other) { Report(other.Owner(), &Shop::AddToCart); }

void ShopItemCartTrigger::OnTriggerExit(Collider& other) { Report(other.Owner(), &Shop::RemoveFromCart); }

void ShopItemCartTrigger::Report(const Object& object, bool (Shop::*change)(const Object*)) {
    // The shop knows an item by the object it spawned. A collider on a child of that is not
    // recognised at first, so the owner of the grabbable above it is tried next.
    if (!m_validLayerMask.Contains(object.Layer()) || std::invoke(change, *m_shop, &object)) return;
    if (const auto grabbable = object.GetComponentInParent<Grabbable>())
        std::invoke(change, *m_shop, &grabbable->Owner());
}

void ShopCartItemDisplay::OnCreate() { Localisation::OnLocalize->Subscribe(this, &Self::AssignNameText); }

void ShopCartItemDisplay::Initialize(ShopItem& item, Object& parent) {
    // Set first, as AssignNameText reads it.
    m_item = item;
    AssignNameText();
    m_costText->SetText(std::to_string(item.Purchasable().m_cost));
    PlaceUnder(Owner(), parent);
    Owner().SetActive(true);
}

void ShopCartItemDisplay::Deactivate(Object& parent) {
    Owner().SetActive(false);
    Owner().SetParent(&parent, Keep::LocalPose);
    m_item = nullptr;
}

void ShopCartItemDisplay::AssignNameText() {
    // A free row hears language changes too and ignores them; Initialize fills in the name later.
    if (m_item) m_itemNameText->SetText(m_item->Purchasable().DisplayName().Text());
}

}  // namespace orvex
