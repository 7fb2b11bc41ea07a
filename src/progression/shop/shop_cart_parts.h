#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class Shop;
class ShopItem;

/// The cart's volume: it tells the shop what comes in and goes out.
class ShopItemCartTrigger : public Component {
    DECLARE_TYPE(ShopItemCartTrigger, Component);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Report(const Object& object, bool (Shop::*change)(const Object*));

    Ref<Shop> m_shop;
    LayerMask m_validLayerMask;
};

/// One row of the cart's listing.
class ShopCartItemDisplay : public Component {
    DECLARE_TYPE(ShopCartItemDisplay, Component);

public:
    void Initialize(ShopItem& item, Object& parent);
    void Deactivate(Object& parent);
    void AssignNameText();

    const Ref<ShopItem>& Item() const { return m_item; }
    bool InUse() const { return static_cast<bool>(m_item); }

private:
    void OnCreate() override;

    Ref<TextGraphic> m_itemNameText;
    Ref<TextGraphic> m_costText;
    Ref<ShopItem> m_item;
};

}  // namespace orvex
