#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class CurrencyConfig;
class Shop;
class ShopItem;

/// Walks the player through a first purchase, once there is something that they can afford. It never runs again after
/// that.
class ShopTutorial : public Component {
    DECLARE_TYPE(ShopTutorial, Component);

public:
    /// Saves hold these numbers.
    enum class ShopTutorialState {
        NotEnoughCurrency,
        ReadyToStart,
        GrabbedWeapon,
        PlacedWeaponInCart,
        PurchasedWeapon,
        Complete
    };

    /// How one state is presented.
    struct TutorialEvent {
        DECLARE_RECORD(TutorialEvent);
        ShopTutorialState m_assignedState = ShopTutorialState::NotEnoughCurrency;
        EventList<> m_onStateReached;
        std::vector<Ref<Object>> m_objectsEnabledDuringState;
    };

    void InitializeTutorial();
    void CompleteTutorial();
    /// A forced update presents the state even if it is the current one.
    void UpdateState(ShopTutorialState toState, bool forceUpdate);

    ShopTutorialState State() const { return m_tutorialState; }
    bool AnyItemGrabbed() const { return m_grabbedObjects > 0; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Present(ShopTutorialState state, bool shown);

    void OnCurrencyGained(CurrencyConfig& currency, int balance);
    void OnShopItemGrabbed();
    void OnShopItemReleased();
    void OnItemAddedToCart();
    void OnItemRemovedFromCart();
    void OnShopItemPurchased(bool success, Shop& shop, ShopItem& item);

    Ref<Shop> m_shop;
    Ref<CurrencyConfig> m_starfruitConfig;
    ShopTutorialState m_tutorialState = ShopTutorialState::NotEnoughCurrency;
    std::vector<TutorialEvent> m_tutorialStateEvents;
    std::vector<Ref<Object>> m_tutorialObjects;  ///< Switched off at the end.

    int m_grabbedObjects = 0;
};

}  // namespace orvex
