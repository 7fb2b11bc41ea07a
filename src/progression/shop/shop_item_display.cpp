/*
 * Watches one physical item and brings it home when it strays. OnFrame decides when, ResetItem
 * takes it from the player and starts the glide, and EndGlide closes a glide, finished or cut
 * short, by making the item grabbable again. When the shop is disabled, a grabbable item is put
 * back at once instead.
 */
#include "progression/shop/shop_item_display.h"

#include "player/grabbing/grabbable.h"
#include "player/hands/i_hand.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item.h"

namespace orvex {

DESCRIBE_TYPE(ShopItemDisplay) {
    FIELD(m_itemPosition).Required();
    FIELD(m_maxCarryDistance);
    FIELD(m_releasedResetTimer);
    FIELD(m_resetDuration);
    FIELD(m_resetEase);
    OPERATION(ResetItem);
}

void ShopItemDisplay::Initialize(Shop& shop, orvex::ShopItem& shopItem, const Ref<Object>& spawnedItem) {
    m_shop = shop;
    m_shopItem = shopItem;
    m_spawnedItem = spawnedItem;
    m_spawnedGrabbable = spawnedItem ? spawnedItem->GetComponent<Grabbable>() : nullptr;
    m_isResting = true;
    Shop::OnShopDisabled->Subscribe(this, &ShopItemDisplay::OnShopDisabled);
}

void ShopItemDisplay::Uninitialize() {
    // Needs m_spawnedGrabbable, so it comes before the references are cleared; an item bought in
    // mid-glide would otherwise stay ungrabbable.
    EndGlide();
    m_shopItem = nullptr;
    m_spawnedItem = nullptr;
    m_spawnedGrabbable = nullptr;
    m_isResting = true;
    Shop::OnShopDisabled->UnsubscribeAll(this);
}

void ShopItemDisplay::OnFrame() {
    if (!m_shopItem || !m_spawnedItem) return;
    const Vec3 carried = m_spawnedItem->Position() - m_shopItem->Owner().Position();
    // Compares squares, which spares a root: with a limit of 10, an offset of (6, 0, 8) gives 100
    // and is still allowed. The limit holds in a hand or in the cart as well.
    if (Dot(carried, carried) > m_maxCarryDistance * m_maxCarryDistance) ResetItem();
    if (m_isResettingItem) return;

    const GrabbableState state = m_spawnedGrabbable ? m_spawnedGrabbable->CurrentState() : GrabbableState::Resting;
    if (state == GrabbableState::FlyingToHand || state == GrabbableState::Grabbed) {
        m_isResting = false;
        m_resetTimer = 0;
    } else if (!m_shopItem->m_inCart && !m_isResting) {
        // Counts only time spent out of hand, out of the cart and away from home.
        m_resetTimer += Time::Delta();
        if (m_resetTimer >= m_releasedResetTimer) ResetItem();
    }
}

void ShopItemDisplay::ResetItem() {
    if (!IsActiveAndEnabled() || m_isResettingItem || !m_spawnedItem) return;
    // If disabling cuts the glide short, this lets OnFrame send the item home again later.
    m_isResting = false;
    m_isResettingItem = true;
    TakeFromPlayer();
    m_glide = StartRoutine(GlideHome());
}

void ShopItemDisplay::TakeFromPlayer() {
    if (!m_spawnedGrabbable) return;
    if (const Ref<IHand> hand = m_spawnedGrabbable->CurrentHand()) hand->ReleaseCurrentlyGrabbedObject(false);
    m_spawnedGrabbable->KillFlyRoutine();
    m_spawnedGrabbable->Freeze(true);
}

Routine ShopItemDisplay::GlideHome() {
    const Ref<Object> item = m_spawnedItem;
    const Vec3 homePosition = m_shopItem->Purchasable().m_shopItemOffset;
    const Quat homeRotation = FromEuler(m_shopItem->Purchasable().m_shopItemRotation);

    item->SetParent(m_itemPosition);
    item->SetLocalScale(kOne);
    // Read after the change of parent, so that both ends of the glide are in the same space.
    const Vec3 fromPosition = item->LocalPosition();
    const Quat fromRotation = item->LocalRotation();
    if (m_spawnedGrabbable) m_spawnedGrabbable->SetUngrabbable(true);

    for (float elapsed = 0, progress = 0; progress < 1;) {
        co_await NextFrame();
        if (!item) break;
        if (m_itemPosition != item->Parent()) item->SetParent(m_itemPosition);
        elapsed += Time::Delta();
        // A duration of 0 goes straight to 1 and never divides. With 1 second, 0.25 gives 0.25 and
        // 1.02 gives exactly 1.
        progress = elapsed < m_resetDuration ? elapsed / m_resetDuration : 1;
        const float eased = EvaluateEase(m_resetEase, progress);
        item->SetLocalPose(Lerp(fromPosition, homePosition, eased), Slerp(fromRotation, homeRotation, eased));
    }
    m_isResting = true;
    m_resetTimer = 0;
    EndGlide();
}

void ShopItemDisplay::EndGlide() {
    // Only the first call after a glide has started acts; repeated ones return here.
    if (!std::exchange(m_isResettingItem, false)) return;
    m_glide.Stop();
    if (m_spawnedGrabbable) m_spawnedGrabbable->SetUngrabbable(false);
}

void ShopItemDisplay::OnShopDisabled(Shop& shop) {
    if (m_shop == &shop) ImmediateForceResetItem();
}

void ShopItemDisplay::ImmediateForceResetItem() {
    if (!m_spawnedGrabbable || !m_shopItem) return;
    // Stopped first, or the glide would go on moving the item.
    EndGlide();
    TakeFromPlayer();
    const Purchasable& purchasable = m_shopItem->Purchasable();
    PlaceUnder(*m_spawnedItem, *m_itemPosition, purchasable.m_shopItemOffset,
               FromEuler(purchasable.m_shopItemRotation));
    m_isResting = true;
}

}  // namespace orvex
