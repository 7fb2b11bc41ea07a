#pragma once

#include "core/prelude.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class Shop;
class ShopItem;

/// The place of one item in a physical shop. It takes the item back when that is carried too far, or is let go anywhere
/// but in the cart.
class ShopItemDisplay : public Component {
    DECLARE_TYPE(ShopItemDisplay, Component);

public:
    void Initialize(Shop& shop, orvex::ShopItem& shopItem, const Ref<Object>& spawnedItem);
    void Uninitialize();
    /// Glides the item home, out of any hand. It cannot be picked up on the way.
    void ResetItem();
    void ImmediateForceResetItem();

    Object& ItemPosition() const { return *m_itemPosition; }
    const Ref<orvex::ShopItem>& ShopItem() const { return m_shopItem; }
    const Ref<Object>& SpawnedItem() const { return m_spawnedItem; }

private:
    void OnFrame() override;
    void OnDisable() override { EndGlide(); }
    void OnShopDisabled(Shop& shop);
    void TakeFromPlayer();
    Routine GlideHome();
    void EndGlide();

    Ref<Object> m_itemPosition;
    float m_maxCarryDistance = 10;   ///< Metres.
    float m_releasedResetTimer = 1;  ///< Seconds that a dropped item is left alone.
    float m_resetDuration = 1;       ///< Seconds.
    Ease m_resetEase = Ease::Linear;

    Ref<Shop> m_shop;
    Ref<orvex::ShopItem> m_shopItem;
    Ref<Object> m_spawnedItem;
    Ref<Grabbable> m_spawnedGrabbable;
    bool m_isResting = true;
    bool m_isResettingItem = false;
    float m_resetTimer = 0;
    RoutineHandle m_glide;
};

}  // namespace orvex
