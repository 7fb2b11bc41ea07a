/*
 * Tests where grabbable objects come from and how they return: gliding home, being refilled by
 * spawners, and being chosen for each hand by assignment configs. Content is written as inline
 * JSON, and its "@" references tie templates, lists and configs together. Glides and refills run
 * on timers, so the tests move something, step through a stretch of seconds and then look at
 * positions or counts.
 */
#include "core/events/flow_events.h"
#include "core/pools/pooled_object_spawner.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "player/grabbing/grabbable_desired_location.h"
#include "player/grabbing/grabbable_spawner.h"
#include "player/grabbing/unlockable_assignment_configs.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

// Repeats the position written in SpawnAtHome; distances in the tests are measured from here.
constexpr Vec3 kHome{0, 1, -2};

class SupplyTest : public RigTest {
protected:
    // Unlike in SpawnSpawner, the text in fields comes before another key, so it must end with a
    // comma unless it is empty. The kinematic body keeps the apple from falling, so it stays where
    // a test puts it.
    Grabbable& SpawnAtHome(std::string_view fields = "") {
        Grabbable& apple = Spawn<Grabbable>(fmt::format(R"({{
            "from": "@templates/grabbing/apple", "position": [0, 1, -2], "Rigidbody": {{ "m_isKinematic": true }},
            "GrabbableDesiredLocation": {{ {} "m_grabbable": "." }} }})",
                                                        fields));
        Step();
        return apple;
    }

    // The text in fields follows a comma, so it must hold at least one setting and must not end
    // with a comma. The template is defined first because the pool and both spawners refer to it.
    void SpawnSpawner(std::string_view fields) {
        Content::Define("pooled_apple", R"({ "from": "@templates/grabbing/apple", "PooledObject": {},
                                             "Rigidbody": { "m_isKinematic": true } })");
        Spawn(R"({ "ObjectPool": { "m_size": 4, "m_template": "@pooled_apple" } })");
        Spawn(fmt::format(R"({{
            "GrabbableSpawner": {{ "m_spawners": ["A", "B"], "m_respawnCheckFrequency": 0.5, {} }},
            "children": [
                {{ "name": "A", "position": [-1, 1, -1], "PooledObjectSpawner": {{ "m_objectTemplate": "@pooled_apple" }} }},
                {{ "name": "B", "position": [1, 1, -1], "PooledObjectSpawner": {{ "m_objectTemplate": "@pooled_apple" }} }}
            ] }})",
                          fields));
    }

    // Steps 0.6 seconds, a little over the check interval of 0.5, so at least one check has run
    // before the count. Objects still waiting in the pool of 4 are not part of the expected
    // numbers.
    std::size_t ApplesAfterACheck() {
        StepSeconds(0.6F);
        return FindComponents<Grabbable>().size();
    }
};

TEST_F(SupplyTest, WhatIsLeftLyingAwayFromHomeGlidesBack) {
    Grabbable& apple = SpawnAtHome(R"("m_maxResetDistance": 10,)");
    // Each pair gives the distance moved and the distance left at the end. 0.4 is too near to
    // bother with and 12 is beyond the limit of 10, so both stay put; 0.6 goes home.
    for (const auto& [moved, ends] : {std::pair{0.4F, 0.4F}, {12.0F, 12.0F}, {0.6F, 0.0F}}) {
        apple.Owner().SetPosition(kHome + kRight * moved);
        StepSeconds(1.5F);
        // After 1.5 seconds the glide is under way and the apple cannot be grabbed; 0.6 seconds
        // later it has arrived and can be again.
        EXPECT_EQ(apple.CanBeGrabbed(), ends != 0);
        StepSeconds(0.6F);
        EXPECT_NEAR(Distance(apple.Owner().Position(), kHome), ends, 1e-3F);
        EXPECT_TRUE(apple.CanBeGrabbed());
    }
}

TEST_F(SupplyTest, WhatIsCarriedTooFarIsTakenOutOfTheHand) {
    Grabbable& apple = SpawnAtHome(R"("m_maxCarryDistance": 3,)");
    Grab(kLeftHand, apple);
    // 2.8 is within the carry limit of 3, so the apple stays in the hand however long it is held
    // there. At 3.2 it is taken away at once, with the button still down.
    PlaceHand(kLeftHand, kHome + kForward * 2.8F);
    StepSeconds(2);
    EXPECT_EQ(HeldBy(kLeftHand), &apple);

    PlaceHand(kLeftHand, kHome + kForward * 3.2F);
    EXPECT_TRUE(HandOn(kLeftHand).IsFree());
    Release(kLeftHand);
    // The way home must not depend on the rig that carried the apple.
    Rig().DestroyImmediate();
    StepSeconds(1.1F);
    EXPECT_NEAR(Distance(apple.Owner().Position(), kHome), 0, 1e-3F);
    EXPECT_EQ(apple.Owner().LocalScale(), kOne);

    // The apple is already home, so this reset has no distance to cover; it must still end with
    // the apple grabbable.
    apple.GetComponent<GrabbableDesiredLocation>()->ResetItem();
    StepSeconds(1.1F);
    EXPECT_TRUE(apple.CanBeGrabbed());
}

TEST_F(SupplyTest, OneObjectWaitsAtATimeAndNoneDuringAGame) {
    SpawnSpawner(R"("m_disableSpawnedGrabbablesDuringGameplay": true)");
    // There are two spawners, but without m_keepAllSpawnersFull one waiting object is enough, and
    // a second check adds none.
    EXPECT_EQ(ApplesAfterACheck(), 1U);
    EXPECT_EQ(ApplesAfterACheck(), 1U);

    GameEventGameCountdownStarted().Trigger();
    EXPECT_EQ(ApplesAfterACheck(), 0U);
    GameEventGameOver().Trigger();
    EXPECT_EQ(ApplesAfterACheck(), 1U);

    // An object in the hand no longer counts as waiting, so the next check supplies another: one
    // held and one on offer.
    Grab(kRightHand, *FindComponent<Grabbable>());
    EXPECT_EQ(ApplesAfterACheck(), 2U);
}

TEST_F(SupplyTest, SpawnersAreFullOnlyWhileTheCurrentRigIsNear) {
    SpawnSpawner(R"("m_keepAllSpawnersFull": true, "m_onlyKeepSpawnedInRadius": true)");
    EXPECT_EQ(ApplesAfterACheck(), 2U);

    Rig().DestroyImmediate();
    // Having no rig is not the same as having one far away: the objects stay.
    EXPECT_EQ(ApplesAfterACheck(), 2U);
    // From here each spawner is about 3.6 away on the ground (1 across and 3.5 along z), which is
    // out of the radius.
    SpawnRig({0, 0, 2.5F});
    EXPECT_EQ(ApplesAfterACheck(), 0U);
    SpawnRig();
    EXPECT_EQ(ApplesAfterACheck(), 2U);
}

TEST_F(SupplyTest, TheDominantHandGetsTheUnlockedItemOrElseTheAuthoredOne) {
    Content::Define("hand_out", R"({ "assets": {
        "vase": { "type": "UnlockableTemplate", "m_id": "vase", "m_template": "@templates/grabbing/vase" },
        "list": { "type": "UnlockableList", "m_id": "list", "m_unlockables": ["@#vase"] },
        "config": { "type": "GrabbableAssignmentUnlockableListDominantConfig", "m_dominantHandAssignment": {
            "m_grabbable": "@templates/grabbing/apple", "m_itemType": "Trophy",
            "m_unlockableList": "@#list", "m_selectionType": "Newest" } } } })");
    GrabbableAssignmentConfigBase& config = *Content::Load<GrabbableAssignmentConfigBase>("hand_out#config");
    // Nothing is unlocked yet, so the authored apple is handed out, and to the right hand only.
    EXPECT_EQ(config.GetRightAssignment().m_grabbable->Owner().Name(), "Apple");
    EXPECT_EQ(config.GetLeftAssignment().m_itemType, ItemType::Unassigned);

    Content::Load<Unlockable>("hand_out#vase")->Unlock();
    // Makes the left hand the dominant one. The same config object answers differently from now
    // on, so assignments are worked out on each call and should not be kept by callers.
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetFlipMovementHands(true);
    EXPECT_EQ(config.GetLeftAssignment().m_grabbable->Owner().Name(), "Vase");
    EXPECT_FALSE(config.GetRightAssignment().m_grabbable);
}

TEST_F(SupplyTest, EachHandGetsTheItemSelectedForItsOwnSlot) {
    Content::Define("per_hand", R"({ "assets": {
        "vase": { "type": "UnlockableTemplate", "m_id": "vase", "m_template": "@templates/grabbing/vase" },
        "list": { "type": "UnlockableList", "m_id": "list", "m_unlockables": ["@#vase"] },
        "config": { "type": "GrabbableAssignmentUnlockableListConfig",
            "m_leftHandAssignment": { "m_grabbable": "@templates/grabbing/apple", "m_itemType": "Blade",
                                      "m_unlockableList": "@#list" },
            "m_rightHandAssignment": { "m_grabbable": "@templates/grabbing/apple", "m_itemType": "Blade",
                                       "m_unlockableList": "@#list" } } } })");
    GrabbableAssignmentConfigBase& config = *Content::Load<GrabbableAssignmentConfigBase>("per_hand#config");
    Content::Load<Unlockable>("per_hand#vase")->Unlock();
    // Both hands share one list and one item type, and the vase is unlocked for both. Only the
    // right slot has a selection, so the left hand falls back to its authored apple.
    PlayerDataManager::Instance().Get<InventoryPlayerDataObject>().SetItemAsSelected(ItemType::Blade,
                                                                                     InventorySlot::RightHand, "vase");

    const GrabbableAssignmentConfigBase::HandAssignment right = config.GetRightAssignment();
    EXPECT_EQ(right.m_grabbable->Owner().Name(), "Vase");
    EXPECT_EQ(right.m_itemType, ItemType::Blade);
    EXPECT_EQ(config.GetLeftAssignment().m_grabbable->Owner().Name(), "Apple");
}

TEST_F(SupplyTest, AGlideThatIsCutShortLeavesItGrabbable) {
    Grabbable& apple = SpawnAtHome();
    auto& home = *apple.GetComponent<GrabbableDesiredLocation>();
    apple.Owner().SetPosition(kHome + kRight);
    StepSeconds(1.5F);
    // Switching the object off in mid-glide puts it straight at its goal and lifts the ban on
    // grabbing, which would otherwise outlast the glide.
    apple.Owner().SetActive(false);
    apple.Owner().SetActive(true);
    EXPECT_TRUE(apple.CanBeGrabbed());
    EXPECT_EQ(apple.Owner().Position(), kHome);

    apple.Owner().SetPosition(kHome + kRight);
    StepSeconds(1.5F);
    // Swaps the tracked object in mid-glide. The apple is let go where it is and can be grabbed;
    // the further second would have been enough to bring it home had the glide gone on.
    home.m_grabbable = SpawnGrabbable(kHome);
    StepSeconds(1);
    EXPECT_TRUE(apple.CanBeGrabbed());
    EXPECT_GT(Distance(apple.Owner().Position(), kHome), 0.3F);
}

}  // namespace
}  // namespace orvex
