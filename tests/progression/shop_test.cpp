/*
 * Takes goods through the whole shop: picked up by hand, dropped into the cart, paid for, and
 * handed over or returned to their slots. Open prepares progression, floor, balance and shop in
 * that order, and physical steps are given seconds to settle. The tests also cover the guide that
 * accompanies a first purchase, carts that cannot be paid for, items that refuse to be sold, and a
 * shop made of interface rows instead of shelves.
 */
#include "progression/shop/shop.h"

#include "engine/ui/controls/button.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop_item.h"
#include "progression/shop/shop_item_display.h"
#include "progression/shop/shop_item_tag.h"
#include "progression/shop/shop_tutorial.h"
#include "progression_test.h"

namespace orvex {
namespace {

using enum ShopTutorial::ShopTutorialState;

class ShopTest : public ProgressionTest {
public:
    void Open(int balance) {
        StartProgression();
        SpawnFloor();
        // Added to whatever the saves already hold, and done before the shop spawns so that it
        // opens with the final balance.
        Starfruit().ModifyBalance(balance);
        shop = Spawn<Shop>(R"({ "from": "@templates/shop/shop", "name": "Shop", "position": [0, 0, 1.5] })");
        Step(3);
    }

    ShopItem& Item(int index) const { return *shop->ShopItems().at(index); }
    static ShopTutorial::ShopTutorialState Guide() { return Find<ShopTutorial>().State(); }
    // Looks below "Total" because other labels in the scene are called "Amount" too.
    static std::string Total() { return TextOf(*Find("Total").Find("Amount")); }
    static void Buy() { Find<Button>("Buy").OnClick().Raise(); }
    // Leaves the item in the hand above the cart. Callers release it themselves, since holding it
    // there does not yet put it in.
    void CarryOverCart(Grabbable& item) {
        Grab(kRightHand, item);
        PlaceHand(kRightHand, Find("Cart").Position() + Vec3{0, 0.85f, 0});
        StepSeconds(0.3f);
    }

    Ref<Shop> shop;
};

TEST_F(ShopTest, TheGuideLeadsThroughAFirstPurchase) {
    // One short of the blade's price of 100, so the guide first tells the player to earn more; a
    // single coin then moves it on.
    Open(99);
    EXPECT_TRUE(Find("EarnHint").IsActive());
    Starfruit().ModifyBalance(1);
    EXPECT_TRUE(Find("PickHint").IsActive());

    const Ref<Grabbable> blade = Item(0).Grabbable();
    CarryOverCart(*blade);
    EXPECT_EQ(Guide(), GrabbedWeapon);
    EXPECT_TRUE(shop->ShoppingCartEmpty());
    Release(kRightHand);
    StepSeconds(4);
    EXPECT_EQ(Guide(), PlacedWeaponInCart);
    EXPECT_EQ(Total(), "100");

    // Taking the blade out again has to undo the placement: the total falls to 0 and the guide
    // goes back a step.
    Grab(kRightHand, *blade);
    Step(2);
    EXPECT_EQ(Total(), "0");
    EXPECT_EQ(Guide(), GrabbedWeapon);
    PlaceHand(kRightHand, Find("Cart").Position() + Vec3{0, 0.85f, 0});
    StepSeconds(0.3f);
    Release(kRightHand);
    StepSeconds(1);

    Buy();
    StepSeconds(1.2f);
    EXPECT_EQ(Starfruit().GetBalance(), 0);
    // The blade from the shelf is itself the purchased one: it loses its tag and may now be
    // stashed.
    EXPECT_TRUE(blade->m_canBeStashed);
    EXPECT_FALSE(blade->GetComponentInChildren<ShopItemTag>());
    EXPECT_TRUE(MissionNamed("first_purchase").IsComplete());
    EXPECT_FALSE(Find("Guide").IsActive());

    Restart();
    Open(1000);
    // The blade is owned now, so the first slot offers something else, and the guide does not
    // return.
    EXPECT_NE(Item(0).Purchasable().m_id, "blade_ember");
    EXPECT_FALSE(Find("Guide").IsActive());
}

TEST_F(ShopTest, EveryItemStaysInTheCartAndItsTagIsNeverMirrored) {
    Open(0);
    for (const Ref<ShopItem>& item : shop->ShopItems()) {
        SCOPED_TRACE(item->Purchasable().m_id);
        const Object& card = *item->SpawnedObject()->FindDescendant("Card");
        // The product of the three scales is negative when an odd number of axes is flipped, which
        // would show the card's text reversed.
        const auto isMirrored = [&] { return card.WorldScale().x * card.WorldScale().y * card.WorldScale().z < 0; };
        Grab(kLeftHand, *item->Grabbable());
        PlaceHand(kLeftHand, Find("Cart").Position() + Vec3{0, 1.15f, 0});
        StepSeconds(0.3f);
        // Checked in the left hand and again after landing, as the tag may turn in either place.
        EXPECT_FALSE(isMirrored());
        Release(kLeftHand);
        StepSeconds(3);
        EXPECT_FALSE(isMirrored());
        EXPECT_TRUE(shop->IsInCart(*item));
    }
    Find<Button>("PutBack").OnClick().Raise();
    StepSeconds(2);
    EXPECT_TRUE(shop->ShoppingCartEmpty());
}

TEST_F(ShopTest, ACartThatIsTooDearBuysNothing) {
    // Enough for one blade but not for two. The purchase is refused as a whole: nothing is
    // unlocked and the cart keeps its content.
    Open(Load<Purchasable>("items/blade_jade").m_cost);
    shop->ToggleInCart(Item(0));
    shop->ToggleInCart(Item(1));
    Buy();
    EXPECT_FALSE(Item(0).Purchasable().IsUnlocked());
    EXPECT_TRUE(shop->IsInCart(Item(1)));
}

TEST_F(ShopTest, AFailedItemLeavesTheCartAndAnUntouchedOneSurvivesItsSale) {
    // Both objects are loaded together because the shop's events refer to "Refused" by name. Only
    // a failed purchase switches it on, and a later success would switch it off again.
    LoadObjects(R"([{ "name": "Refused", "active": false }, { "from": "@templates/shop/shop", "Shop": {
        "m_onActivateShop": [], "m_onPurchaseSuccess": [{ "target": "Refused", "call": "SetActive", "with": [false] }],
        "m_onPurchaseFailure": [{ "target": "Refused", "call": "SetActive", "with": [true] }] } }])");
    Step(2);
    shop = Find<Shop>();
    Starfruit().ModifyBalance(1000);
    ShopItem& owned = Item(0);
    const Ref<Object> sold = Item(1).SpawnedObject();
    shop->AddToCart(owned);
    shop->AddToCart(Item(1));
    // Unlocked after it went into the cart, so buying it must fail while the other item can still
    // be sold.
    owned.Purchasable().Unlock();

    Buy();
    Step(2);
    EXPECT_TRUE(Find("Refused").IsActive());
    EXPECT_FALSE(owned.m_inCart);
    EXPECT_EQ(Total(), "0");
    // This item was sold straight from its slot without ever being held, and its object must not
    // vanish with the sale.
    EXPECT_TRUE(sold);
}

TEST_F(ShopTest, ItemsComeHomeWhenDroppedOrCarriedOffEvenAfterAnInterruptedGlide) {
    Open(0);
    Grabbable& blade = *Item(0).Grabbable();
    const Vec3 home = blade.Owner().Position();
    // Being in place is not enough: an item that came back but can no longer be grabbed would be
    // useless.
    const auto isHome = [&] { return Distance(blade.Owner().Position(), home) < 0.001f && blade.CanBeGrabbed(); };
    const auto isGliding = [&] { return blade.CurrentState() == GrabbableState::Ungrabbable; };

    Grab(kRightHand, blade);
    // Carried this far away, the item is taken out of the hand before the hand lets go.
    PlaceHand(kRightHand, {0, 1, -9});
    EXPECT_FALSE(HeldBy(kRightHand));
    Release(kRightHand);
    ASSERT_TRUE(StepUntil(isHome, 2));

    // Switches off the slot, and then the whole shop, while the item is gliding back. An item left
    // in the ungrabbable state would never count as home.
    for (const char* interrupted : {"Slot1", "Shop"}) {
        Grab(kRightHand, blade);
        PlaceHand(kRightHand, {0, 1, -1});
        Release(kRightHand);
        ASSERT_TRUE(StepUntil(isGliding, 1.2f)) << interrupted;
        Step(3);
        Find(interrupted).SetActive(false);
        Find(interrupted).SetActive(true);
        EXPECT_TRUE(StepUntil(isHome, 3)) << interrupted;
    }
}

TEST_F(ShopTest, AScreenShopSellsRowsAndHandsOutTheGoods) {
    Starfruit().ModifyBalance(100);
    shop = Spawn<Shop>(R"({
        "Shop": { "m_inventory": { "type": "ShopInventory", "m_inventory": ["@items/blade_ember"] },
                  "m_shopItemTemplate": "Row", "m_shopItemParent": "List", "m_purchaseSpawnPosition": "Hatch",
                  "m_shoppingCartTotalText": "Sum", "m_onSoldOut": [{ "target": "List", "call": "SetActive", "with": [false] }] },
        "children": [
            { "name": "List" }, { "name": "Hatch", "position": [3, 1, 0] }, { "from": "@templates/ui/label", "name": "Sum" },
            { "from": "@templates/shop/price", "name": "Row", "TextPanelLabel": {}, "ShopItem": { "m_useUI": true,
              "m_nameText": ".", "m_descriptionText": "Amount", "m_costText": "Amount", "m_currencyIcon": "Icon" } }] })");
    Step();
    EXPECT_EQ(TextOf(Find("List").Child(0)), "Ember Blade");
    // Only puts the row's item into the cart, as the sum of 100 shows; the money is spent by
    // PurchaseCart.
    Item(0).Purchase();
    EXPECT_EQ(TextOf("Sum"), "100");
    shop->PurchaseCart();
    // The goods appear at the hatch, at x 3. The only item in stock is then gone, so the sold-out
    // event hides the list.
    EXPECT_EQ(FindObjectWithTag("Blade")->Position().x, 3);
    EXPECT_FALSE(Find("List").IsActive());
}

}  // namespace
}  // namespace orvex
