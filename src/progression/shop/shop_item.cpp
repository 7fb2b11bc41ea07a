/*
 * Presents one purchasable for sale, as screen texts, as a spawned object with a price tag, or
 * both. Initialize fills the texts, spawns the object and then tags it, in that order since the
 * tag hangs on the object. Until the sale a grabbable object cannot be stashed, and its grabs are
 * passed on as this item's events; a successful purchase undoes this and lets the object go.
 */
#include "progression/shop/shop_item.h"

#include <vector>

#include "core/pools/object_pool.h"
#include "core/types/layers.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "player/grabbing/grabbable.h"
#include "progression/currency/currency_config.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item_tag.h"

namespace orvex {
namespace {

Object* FindShallowestWithTag(Object& root, std::string_view tag) {
    std::vector<Object*> queue{&root};
    // Breadth first, so a match nearer the root wins. The list grows while it is walked, hence
    // indices rather than iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->HasTag(tag)) return queue[i];
        const auto children = queue[i]->Children();
        queue.insert(queue.end(), children.begin(), children.end());
    }
    return nullptr;
}

}  // namespace

void PlaceUnder(Object& object, Object& parent, Vec3 position, Quat rotation) {
    // The parent comes first, since pose and scale are relative to it.
    object.SetParent(&parent, Keep::LocalPose);
    object.SetLocalPose(position, rotation);
    object.SetLocalScale(kOne);
}

DESCRIBE_TYPE(ShopItem) {
    FIELD(m_spawnPurchasableTemplateOnInit);
    FIELD(m_useUI);
    FIELD(m_nameText);
    FIELD(m_descriptionText);
    FIELD(m_costText);
    FIELD(m_currencyIcon);
    OPERATION(Purchase);
}

void ShopItem::Initialize(Shop& shop, orvex::Purchasable& purchasable) {
    m_shop = shop;
    m_purchasable = purchasable;
    SetupUI();
    if (m_spawnPurchasableTemplateOnInit) SpawnObject();
    if (m_spawnedObject) AttachTag();
    Shop::OnPurchase->Subscribe(this, &ShopItem::OnShopPurchase);
}

void ShopItem::SetupUI() {
    if (!m_useUI) return;
    m_nameText->SetText(m_purchasable->DisplayName().Text());
    m_descriptionText->SetText(m_purchasable->m_description.Text());
    m_costText->SetText(std::to_string(m_purchasable->m_cost));
    m_currencyIcon->SetSprite(m_purchasable->m_currency->m_icon);
}

void ShopItem::SpawnObject() {
    m_spawnedObject =
        ObjectPool::GetObject(m_purchasable->m_template, Owner().Position(), Owner().Rotation(), &Owner());
    if (m_spawnedObject) m_grabbable = m_spawnedObject->GetComponent<orvex::Grabbable>();
    // An object without a grabbable is still shown, but IsHeld is false for it.
    if (!m_grabbable) return;

    m_grabbable->Freeze(true);
    m_grabbable->m_canBeStashed = false;
    m_grabbable->OnGrab.Subscribe(this, &ShopItem::ShopItemGrabbed);
    m_grabbable->OnRelease.Subscribe(this, &ShopItem::ShopItemReleased);
}

void ShopItem::AttachTag() {
    Object* anchor = FindShallowestWithTag(*m_spawnedObject, Tags::PurchasableTag);
    // Both the anchor and the tag's template are optional.
    if (!anchor || !m_shop->m_itemTagTemplate) return;
    m_tag = Instantiate(*m_shop->m_itemTagTemplate, anchor);
    m_tag->Init(m_purchasable->m_cost, m_purchasable->m_currency->m_icon);
}

void ShopItem::Purchase() { m_shop->ToggleInCart(*this); }

// An object still flying to a hand does not count as held.
bool ShopItem::IsHeld() const { return m_grabbable && m_grabbable->CurrentState() == GrabbableState::Grabbed; }

void ShopItem::OnShopPurchase(bool success, Shop& shop, ShopItem& item) {
    // The event is shared by all shops, and reports failures too.
    if (!success || m_shop != &shop || &item != this) return;
    if (m_grabbable) {
        m_grabbable->m_canBeStashed = true;
        // The object outlives this item, so it must not keep handlers bound to it.
        m_grabbable->OnGrab.UnsubscribeAll(this);
        m_grabbable->OnRelease.UnsubscribeAll(this);
    }
    if (m_tag) m_tag->PopTag();
    // If it was never picked up it is still our child, and would be destroyed with us.
    if (m_spawnedObject) m_spawnedObject->SetParent(nullptr);
    m_spawnedObject = nullptr;
    m_grabbable = nullptr;
    m_tag = nullptr;
}

}  // namespace orvex
