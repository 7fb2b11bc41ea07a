/*
 * Checks how blades and bows are chosen, lent out and replaced, and how props answer to hits.
 * Equipment is read back through the item manager, while racks and the stone are worked with
 * simulated hands, so a grab runs through to the selection, the markers and the events. Racks and
 * the stone lend pooled objects, which makes it matter who still refers to a blade after it went
 * back. Analytics and event recorders have to be in place before the action they observe.
 */
#include "core/events/gameplay_events.h"
#include "core/events/world_events.h"
#include "core/pools/object_pool.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/items/item_manager.h"
#include "gameplay/surfaces/environment_hit.h"
#include "player/grabbing/grabbable_desired_location.h"
#include "support/expected_errors.h"
#include "support/game/weapon_test.h"

namespace orvex {
namespace {

class ItemsTest : public WeaponTest {
protected:
    // One frame passes before the body of a test, so what the base fixture set up has been updated
    // once.
    ItemsTest() { Step(); }

    static UnlockableTemplate& Item(std::string_view name) {
        return *Content::Load<UnlockableTemplate>(fmt::format("items/{}", name));
    }

    // Selections are kept by type as well as slot, so a bow in the left slot leaves the left blade
    // as it was.
    static std::string Equipped(InventorySlot slot, ItemType type = ItemType::Blade) {
        return ItemManager::Instance()->GetUnlockableTemplateSelected(type, slot)->m_id;
    }

    // Looks up the copy that the anchor refers to now. A refill changes the answer, so tests keep
    // a reference when they want to follow one particular blade.
    static Grabbable& CopyOn(std::string_view anchor) { return *Find<GrabbableDesiredLocation>(anchor).m_grabbable; }

    // Markers are siblings of the anchor and not its children, so they are matched by name and by
    // lying within 0.11 of it.
    static int MarkersAt(std::string_view anchor) {
        return static_cast<int>(std::ranges::count_if(Find(anchor).Parent()->Children(), [&](const Object* child) {
            return child->Name() == "Marker" && Distance(child->Position(), Find(anchor).Position()) < 0.11F;
        }));
    }

    // Grips at the height of the hilt and lifts by 0.45 in half a second. The hand stays closed,
    // so a caller must release it before pulling again.
    void PullAtTheStone() {
        PlaceHand(kRightHand, {0, 1.15F, 0.6F});
        Press(kRightHand);
        MoveHand(kRightHand, {0, 1.6F, 0.6F}, 0.5F);
    }

    static constexpr std::string_view kStone = R"({ "from": "@templates/props/blade_stone", "position": [0, 0, 0.6] })";
};

TEST_F(ItemsTest, AChoiceIsAnnouncedOnceAndDefaultsNeverReplaceIt) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    const auto& equipped = Record<GameEventItemEquipped>();
    ItemManager& items = *ItemManager::Instance();
    // Empties the recorder, so that the records counted below come from the two selections alone.
    analytics.Take();
    // Choosing the blade already in the slot returns false and raises no event; the single event
    // belongs to the change on the next line.
    EXPECT_FALSE(items.SetItemAsSelected(Item("blade_reed"), InventorySlot::LeftHand, true));
    EXPECT_TRUE(items.SetItemAsSelected(Item("blade_jade"), InventorySlot::LeftHand, true));
    EXPECT_EQ(equipped.size(), 1U);
    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].Text("itemID"), "blade_reed");
    EXPECT_EQ(records[1].Text("leftBladeID"), "blade_jade");
    EXPECT_EQ(records[1].Text("rightBladeID"), "blade_reed");

    // A second manager arrives with a default of its own, which must not displace the blade chosen
    // by hand.
    Spawn(
        R"({ "ItemManager": { "m_unlockableList": ["@items/lists#blades"], "m_defaultSelection": ["@items/blade_ember"] } })");
    Step();
    EXPECT_EQ(Equipped(InventorySlot::LeftHand), "blade_jade");
    const ExpectedErrors errors{"inventory slot image:Head"};
    EXPECT_FALSE(items.GetInventorySlotInfo(InventorySlot::Head, false));
}

TEST_F(ItemsTest, TheBladeRackEquipsTheHandThatTakesAndReplacesWhatIsCarriedOff) {
    Item("blade_ember").Unlock();
    Object& rack = Spawn(R"({ "from": "@templates/racks/blade_rack", "position": [0, 0, 1] })");
    Step(2);
    EXPECT_EQ(MarkersAt("Left1") + MarkersAt("Right1"), 2);
    // The fourth blade has not been unlocked, so its copy is on show but cannot be taken.
    EXPECT_EQ(CopyOn("Left4").CurrentState(), GrabbableState::Ungrabbable);

    Grabbable& ember = CopyOn("Right2");
    // The left hand takes a blade from the right side of the rack. The hand that grabs decides the
    // slot, not the side it was taken from.
    HandOn(kLeftHand).ForceGrab(ember);
    EXPECT_EQ(Equipped(InventorySlot::LeftHand), "blade_ember");
    EXPECT_EQ(Equipped(InventorySlot::RightHand), "blade_reed");
    EXPECT_EQ(MarkersAt("Right2"), 1);
    // Both starting markers stood on the first blade; one has moved to the ember blade, the other
    // remains for the right hand.
    EXPECT_EQ(MarkersAt("Left1") + MarkersAt("Right1"), 1);

    // Taking another blade makes the hand drop the ember one, which has three seconds to find its
    // way back to its anchor.
    HandOn(kLeftHand).ForceGrab(CopyOn("Left2"));
    EXPECT_EQ(MarkersAt("Left2"), 1);
    StepSeconds(3);
    EXPECT_LT(Distance(ember.Owner().Position(), Find("Right2").Position()), 0.01F);

    PlaceHand(kLeftHand, {0, 1, -5});
    ASSERT_TRUE(HeldBy(kLeftHand));
    // Carried six units away, the held blade is no longer the rack's copy: a new one has taken its
    // place.
    EXPECT_NE(HeldBy(kLeftHand).Get(), &CopyOn("Left2"));
    DestroyImmediate(rack);
    // Destroying the rack must not take the blade out of the player's hand, while the unheld one
    // goes back to its pool.
    EXPECT_TRUE(HeldBy(kLeftHand)->Owner().IsActive());
    EXPECT_TRUE(ember.PooledObject()->IsInPool);
}

TEST_F(ItemsTest, ARackRefillsWhenItsCopyIsRecycledAndLetsGoOfThatCopy) {
    // The blade is dropped about two units from the rack. That lies within a radius of 7, so
    // distance cannot trigger the refill, and -1 is a radius that no distance can fall inside.
    for (const int radius : {7, -1}) {
        SCOPED_TRACE(radius);
        Object& rack = Spawn(fmt::format(
            R"({{ "from": "@templates/racks/blade_rack", "position": [0, 0, 1], "RackSpawner": {{ "m_respawnRadius": {} }} }})",
            radius));
        Step(2);
        const Vec3 place = CopyOn("Left1").Owner().Position();

        // As the end of a game does, before the pool lends the same blade to somebody else.
        Grabbable& taken = CopyOn("Left1");
        HandOn(kLeftHand).ForceGrab(taken);
        PlaceHand(kLeftHand, {0, 1, -1});
        HandOn(kLeftHand).ReleaseCurrentlyGrabbedObject(true);
        taken.PooledObject()->Recycle();
        // Confirms that the pool lends out the very blade the rack had. From here it belongs to
        // somebody else, and the rack must neither reclaim it nor move it.
        ASSERT_EQ(ObjectPool::GetObject(Item("blade_reed").m_template), &taken.Owner());
        StepSeconds(3);

        Grabbable& refill = CopyOn("Left1");
        EXPECT_NE(&refill, &taken);
        EXPECT_TRUE(refill.Owner().IsActive() && refill.CanBeGrabbed());
        EXPECT_LT(Distance(refill.Owner().Position(), place), 0.01F);
        // A rack still listening to its former copy would take this second recycling for its own
        // and swap the refill.
        taken.PooledObject()->Recycle();
        Step();
        EXPECT_EQ(&CopyOn("Left1"), &refill);
        // Has to go before the next round, which looks up anchors of the same names.
        DestroyImmediate(rack);
    }
}

TEST_F(ItemsTest, TheBowRackEquipsBothSlots) {
    Item("bow_crane").Unlock();
    Spawn(R"({ "from": "@templates/racks/bow_rack", "position": [0, 0, 1] })");
    const auto& equipped = Record<GameEventItemEquipped>();
    Grab(kRightHand, CopyOn("Lower"));
    // One grab raises two events, one per slot, because a bow fills both hands.
    EXPECT_EQ(equipped.size(), 2U);
    EXPECT_EQ(Equipped(InventorySlot::LeftHand, ItemType::Bow), "bow_crane");
    EXPECT_EQ(MarkersAt("Lower"), 1);
}

TEST_F(ItemsTest, TheTrophyFreesTheBladeInTheStoneOnce) {
    Object& stone = Spawn(kStone);
    PullAtTheStone();
    EXPECT_FALSE(HeldBy(kRightHand));
    // Opens the hand, so that the second attempt begins with a fresh press.
    Release(kRightHand);

    Item("trophy_stone").Unlock();
    PullAtTheStone();
    ASSERT_TRUE(HeldBy(kRightHand));
    EXPECT_EQ(HeldBy(kRightHand)->Name(), "blade_sunstone");
    EXPECT_FALSE(stone.Find("Hilt/Blade")->IsActive());

    // A stone spawned later must know that the blade is gone, so the fact cannot be held by the
    // first stone alone.
    const Object& later = Spawn(kStone);
    Step();
    EXPECT_FALSE(later.Find("Hilt/Blade")->IsActive());
}

TEST_F(ItemsTest, TheStoneKeepsItsBladeWhenThePoolHasNone) {
    // Replaces the filled pool with one that has the template but no copies, before any stone asks
    // for the blade.
    DestroyImmediate(*ObjectPool::GetPool(*Item("blade_sunstone").m_template->GetComponent<PooledObject>()));
    Spawn(R"({ "ObjectPoolManger": {}, "ObjectPool": { "m_template": "@templates/weapons/blade_sunstone" } })");
    Item("trophy_stone").Unlock();
    const Object& stone = Spawn(kStone);
    PullAtTheStone();
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
    // The blade in the stone may vanish only once a real one is in the hand, otherwise the player
    // would lose it for nothing.
    EXPECT_TRUE(stone.Find("Hilt/Blade")->IsActive());
}

TEST_F(ItemsTest, APropReactsToItsLayersAndNotTooOften) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    const auto& hits = Record<GameEventHitObject>();
    auto& prop = Spawn<EnvironmentHit>(R"({ "name": "Bell", "EnvironmentHit": {
        "m_minHitRepeatTime": 0.5, "m_hitTypes": [{ "m_layers": ["Projectile"] }] } })");
    auto& dart = Spawn<Rigidbody>(R"({ "name": "Dart", "layer": "Projectile", "Rigidbody": {} })");
    auto& other = Spawn<Rigidbody>(R"({ "Rigidbody": {} })");
    // In the first round the body on another layer hits first and the dart right after it goes
    // unheard, so even an ignored hit starts the wait of 0.5 seconds. In the second round the
    // first dart counts and the second comes too soon, which leaves one event.
    for (Rigidbody* first : {&other, &dart}) {
        StepSeconds(0.6F);
        prop.GetHit(first, kZero);
        prop.GetHit(dart, kZero);
    }
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].m_objectID, "Bell");
    EXPECT_EQ(hits[0].m_hitContext, "Dart");

    Object& watched = Spawn(R"({ "AnalyticsSceneInteractable": {} })");
    Step();
    // Drops whatever start-up recorded, so that index 0 is the hit.
    analytics.Take();
    watched.GetComponent<EnvironmentHit>()->GetHit(dart, kZero);
    EXPECT_EQ(analytics.Take().at(0).Text("interactionSource"), "Arrow");
}

}  // namespace
}  // namespace orvex
