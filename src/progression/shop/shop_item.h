#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Grabbable;
class Purchasable;
class Shop;
class ShopItemTag;

/// Makes `object` a child of `parent` at that local pose and unit scale.
void PlaceUnder(Object& object, Object& parent, Vec3 position = kZero, Quat rotation = {});

/// One thing for sale: the real object with a price tag on it, or a row of a screen.
class ShopItem : public Component {
    DECLARE_TYPE(ShopItem, Component);

public:
    void Initialize(Shop& shop, orvex::Purchasable& purchasable);
    void SetupUI();
    /// For a row's button: puts it into the cart, or takes it out.
    void Purchase();

    orvex::Purchasable& Purchasable() const { return *m_purchasable; }
    /// Both are empty once it is bought.
    const Ref<Object>& SpawnedObject() const { return m_spawnedObject; }
    const Ref<orvex::Grabbable>& Grabbable() const { return m_grabbable; }
    bool IsHeld() const;

    bool m_inCart = false;  ///< The shop sets it.
    Event<ShopItem&> OnShopItemGrabbed;
    Event<ShopItem&> OnShopItemReleased;

private:
    void SpawnObject();
    void AttachTag();
    void OnShopPurchase(bool success, Shop& shop, ShopItem& item);
    void ShopItemGrabbed() { OnShopItemGrabbed.Raise(*this); }
    void ShopItemReleased() { OnShopItemReleased.Raise(*this); }

    bool m_spawnPurchasableTemplateOnInit = false;
    bool m_useUI = false;  ///< Needs the three texts and the icon.
    Ref<TextGraphic> m_nameText;
    Ref<TextGraphic> m_descriptionText;
    Ref<TextGraphic> m_costText;
    Ref<Image> m_currencyIcon;

    Ref<orvex::Purchasable> m_purchasable;
    Ref<Shop> m_shop;
    Ref<Object> m_spawnedObject;
    Ref<orvex::Grabbable> m_grabbable;
    Ref<ShopItemTag> m_tag;
};

}  // namespace orvex
