/*
 * Runs object pools in small scenes that are spawned from JSON text. The fixture defines a pooled
 * item, puts a pool for it in the scene and borrows instances through the static lookup by
 * template, as game code would. Loans, recycling and timers then play out as the test steps the
 * frames. A test that needs extra components on the item must define it before it makes the pool,
 * because the pool helper otherwise defines a plain one.
 */
#include "core/core_test_parts.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object_recycle_after_delay.h"
#include "core/pools/pooled_object_spawner.h"
#include "support/allocation_counter.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

class PoolTest : public SceneTest {
public:
    // The parts are pasted after the PooledObject entry, so the text must be empty or start with a
    // comma.
    void DefineItem(std::string_view parts) {
        // The scale of 2 differs from the default so that a test can see whether a loan restores
        // it.
        Content::Define("item", fmt::format(R"({{ "name": "Item", "scale": 2, "PooledObject": {{}} {} }})", parts));
        item = Content::Load<PooledObject>("item");
    }

    // The fields follow a comma inside the ObjectPool entry, so they must not be empty or start
    // with one. The neighbours become further entries on the pool's own object and do need a
    // leading comma.
    ObjectPool& MakePool(std::string_view fields, std::string_view neighbours = "") {
        if (!item) DefineItem("");
        return Spawn<ObjectPool>(fmt::format(
            R"({{ "ObjectPoolManger": {{}}, "ObjectPool": {{ "m_template": "@item", {} }} {} }})", fields, neighbours));
    }

    // Makes a pool of three that, once empty, takes back a lent instance chosen by the named
    // strategy. The filters are components beside the pool that can exclude candidates from that
    // choice.
    ObjectPool& MakeTakingPool(std::string_view strategy, std::string_view filters = "") {
        return MakePool(fmt::format(R"("m_size": 3, "m_emptyPoolBehaviour": "CustomStrategy",
                                       "m_recycleStrategy": "@config/recycling#{}")",
                                    strategy),
                        filters);
    }

    // Names no pool: whichever pool is registered for the item answers, and the result may be
    // null.
    Ref<PooledObject> Lend(Vec3 position = kZero) const { return ObjectPool::GetObject(item, position, Quat()); }

    Ref<PooledObject> item;
};

TEST_F(PoolTest, LendsTheLastRecycledFirstAndRunsDry) {
    ObjectPool& pool = MakePool(R"("m_size": 2)");
    const Ref<PooledObject> first = Lend();
    EXPECT_NE(Lend(), first);
    EXPECT_FALSE(Lend());
    EXPECT_FALSE(pool.CanSpawnFromPool());

    // Changes made during a loan must not reach the next borrower: the scale set to 1 here is back
    // at 2 after the next loan.
    first->Owner().SetLocalScale(kOne);
    first->Recycle();
    // A second recycle must do nothing. If it put the instance into the free list twice, the last
    // loan of this test would succeed.
    first->Recycle();
    EXPECT_FALSE(first->Owner().IsActive());
    EXPECT_EQ(Lend(kUp), first);
    EXPECT_EQ(first->Owner().Position(), kUp);
    EXPECT_EQ(first->Owner().LocalScale(), Vec3(2));
    EXPECT_FALSE(Lend());
}

TEST_F(PoolTest, GrowsByItsAuthoredSizeEachTime) {
    ObjectPool& pool = MakePool(R"("m_size": 4, "m_emptyPoolBehaviour": "DoubleSize")");
    // Nine loans need a third batch: 4, then 8, then 12. Doubling the total each time would give
    // 16.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(Lend());
    EXPECT_EQ(pool.ActualSpawnCount(), 12);
}

TEST_F(PoolTest, AWarmPoolAllocatesNothing) {
    DefineItem(
        R"(, "PooledObjectTransformsReset": {}, "PooledObjectRecycleAfterDelay": { "m_delay": 9 }, "children": [{}])");
    MakeTakingPool("oldest");
    Object& hand = Object::Create("Hand");
    const auto cycle = [&] {
        // The pool holds three, so the fourth loan takes one back from the first three. The loop
        // below then recycles that instance twice.
        std::array<Ref<PooledObject>, 4> lent;
        for (Ref<PooledObject>& instance : lent) instance = ObjectPool::GetObject(item, &hand);
        for (const Ref<PooledObject>& instance : lent) instance->Recycle();
        Step();
    };
    // The first rounds may allocate while containers grow to their working size. The counter
    // starts only after them.
    for (int i = 0; i < 3; ++i) cycle();
    const AllocationCounter allocations;
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(PoolTest, LateReparentingLeavesAloneWhatIsLentAgain) {
    ObjectPool& pool = MakePool(R"("m_size": 2)");
    Object& wall = Object::Create("Wall");
    const Ref<PooledObject> idle = ObjectPool::GetObject(item, &wall);
    const Ref<PooledObject> again = ObjectPool::GetObject(item, &wall);
    // With false, the move back under the pool is put off until the next step.
    idle->Recycle(false);
    again->Recycle(false);
    // This instance is lent again while its move is still pending. The step must skip it, or it
    // would be pulled away from its new user.
    EXPECT_EQ(Lend(), again);
    EXPECT_EQ(idle->Owner().Parent(), &wall);
    Step();
    EXPECT_EQ(idle->Owner().Parent(), &pool.Owner());
    EXPECT_EQ(again->Owner().Parent(), &wall);
}

TEST_F(PoolTest, SurvivesDestroyedInstancesAndRebuildsUnderLentOnes) {
    ObjectPool& pool = MakePool(R"("m_size": 3, "m_purpose": ["SinglePlayer"])");
    // One lent and one idle instance are destroyed behind the pool's back. Of three, one is left,
    // so one loan succeeds and the next gives null.
    DestroyImmediate(Lend()->Owner());
    DestroyImmediate(pool.Owner().Child(1));
    const Ref<PooledObject> lent = Lend();
    EXPECT_TRUE(lent);
    EXPECT_FALSE(Lend());

    // Applying the purpose rebuilds the pool with three new instances. The one still lent belongs
    // to the old set, so recycling it destroys it instead of making a fourth child.
    ObjectPool::ApplyPurpose(ObjectPool::Purpose::SinglePlayer);
    lent->Recycle();
    Step();
    EXPECT_FALSE(lent);
    EXPECT_EQ(pool.Owner().ChildCount(), 3);

    // The pool lists only SinglePlayer, so any other purpose empties it.
    ObjectPool::ApplyPurpose(ObjectPool::Purpose::MultiPlayer);
    Step();
    EXPECT_EQ(pool.Owner().ChildCount(), 0);
}

TEST_F(PoolTest, ADestroyedPoolUnregistersOnlyItself) {
    ObjectPool& earlier = MakePool(R"("m_size": 1)");
    ObjectPool& later = MakePool(R"("m_size": 1)");
    // Both pools serve the same template. The end of the earlier one must not remove the
    // registration that now belongs to the later one.
    DestroyImmediate(earlier.Owner());
    EXPECT_EQ(ObjectPool::GetPool(*item), &later);

    DestroyImmediate(later.Owner());
    // Without a pool the item can still be borrowed, but recycling then destroys the instance by
    // the next step.
    const Ref<PooledObject> copy = Lend();
    copy->Recycle();
    Step();
    EXPECT_FALSE(copy);
}

TEST_F(PoolTest, WaitsForItsDependencyWhichMayComeFromAVariation) {
    DefineItem("");
    Content::Define("half", R"({ "name": "Half", "PooledObject": {} })");
    Content::Define("halves", R"({ "type": "AssetVariationTemplate", "m_defaultAsset": "@half" })");
    Spawn(R"({ "ObjectPoolManger": {}, "children": [
        { "name": "Items", "ObjectPool": { "m_size": 1, "m_template": "@item", "m_dependencyPools": ["Halves"] } },
        { "name": "Halves", "active": false, "ObjectPool": { "m_size": 1, "m_variationTemplate": "@halves" } }] })");
    const auto halves = Content::Load<AssetVariationTemplate>("halves");
    // Halves is inactive and so not ready, which keeps Items from registering however many frames
    // pass.
    Step(2);
    EXPECT_FALSE(ObjectPool::GetPool(*item));
    EXPECT_FALSE(ObjectPool::GetObject(halves));

    Find("Halves").SetActive(true);
    Find<ObjectPool>("Halves").Initialise();
    Step();
    EXPECT_TRUE(ObjectPool::GetPool(*item));
    // The pool was given a variation template, and what it lends is that template's default asset.
    EXPECT_EQ(ObjectPool::GetObject(halves)->Name(), "Half");
}

TEST_F(PoolTest, TakesBackTheOldestThatNothingProtects) {
    ObjectPool& pool = MakeTakingPool("oldest", R"(, "PooledObjectRecyclingFilterObjectAge": { "m_minimumAge": 1.5 })");
    std::vector<Ref<PooledObject>> lent;
    for (int i = 0; i < 3; ++i) {
        lent.push_back(Lend());
        StepSeconds(1);
    }
    // The loans are now about 3, 2 and 1 seconds old. The first two pass the minimum age of 1.5,
    // and the older one is taken.
    EXPECT_EQ(Lend(), lent[0]);

    // Only lent[1] is still old enough, as lent[0] has just begun a new loan. Locking it leaves no
    // candidate, so the request logs an error and gives null.
    lent[1]->m_customStategyRecyclable.Lock(&listener);
    EXPECT_TRUE(pool.CanSpawnFromPool()) << "this question ignores the locks";
    const ExpectedErrors errors{"No valid object to recycle"};
    EXPECT_FALSE(Lend());
}

TEST_F(PoolTest, SparesWhatIsWithinReachOfAnObjectWhereverItIsNow) {
    MakeTakingPool("oldest", R"(, "children": [{ "name": "Guard", "position": [5, 0, 0] }],
        "PooledObjectRecyclingFilterDistanceToObject": { "m_object": "Guard", "m_distanceToFilterUnder": 2 })");
    std::vector<Ref<PooledObject>> lent;
    for (const Vec3& position : {Vec3(7, 0, 0), Vec3(5, 1, 0), Vec3(0, 0, 0)}) {
        lent.push_back(Lend(position));
        StepSeconds(1);
    }
    // The distances to the guard are 2, 1 and 5. Exactly 2 still counts as protected, so the
    // youngest loan is the only candidate.
    EXPECT_EQ(Lend({0, 0, 0}), lent[2]) << "the older two are within 2 m, one of them just so";
    // The filter measures from the guard's present position. Now lent[2] is protected and the
    // other two are free again, so the oldest goes.
    Find("Guard").SetPosition({0, 0, 0});
    EXPECT_EQ(Lend(), lent[0]);
}

TEST_F(PoolTest, PrefersWhatIsFarBehindThePlayerAndSparesWhatThePlayerHas) {
    DefineItem(R"(, "TestGrabbable": {})");
    MakeTakingPool("behind_player", R"(, "PooledObjectRecyclingFilterObjectGrabbed": {},
        "PooledObjectRecyclingFilterParentedToPlayer": {}, "PooledObjectRecyclingFilterParentToAnyPlayer": {})");
    // The rig is turned to face along positive x, so negative x is behind the player.
    Object& rig = Spawn(R"({ "TestRig": {}, "rotation": [0, 90, 0] })");
    const Ref<PooledObject> ahead = Lend({10, 0, 0});
    const Ref<PooledObject> far = Lend({-3, 0, 0});
    const Ref<PooledObject> near = Lend({-2, 0, 0});
    // Each retaken instance is lent at its old place, so the next choice depends only on what the
    // test changes in between.
    EXPECT_EQ(Lend({-3, 0, 0}), far);
    far->GetComponent<TestGrabbable>()->Grab();
    EXPECT_EQ(Lend({-2, 0, 0}), near);
    near->Owner().SetParent(&rig);
    // With one instance grabbed and one under the rig, the one in front is taken for want of
    // anything better.
    EXPECT_EQ(Lend(), ahead);

    // An object on the HandLeft layer counts as part of a player even though it is outside the
    // rig. All three instances are now protected.
    ahead->Owner().SetParent(&Spawn(R"({ "layer": "HandLeft" })"));
    const ExpectedErrors errors{"No valid object to recycle"};
    EXPECT_FALSE(Lend());
}

TEST_F(PoolTest, TimersFreezeAndDieWithTheLoanAndChildrenAreReset) {
    DefineItem(R"(, "PooledObjectRecycleAfterDelay": { "m_delay": 2 }, "PooledObjectTransformsReset": {},
                  "children": [{ "position": [0, 1, 0] }])");
    MakePool(R"("m_size": 1)");
    const Ref<PooledObject> instance = Lend();
    // This short timer belongs to the first loan. If it outlived the recycle, the second loan
    // would end after 0.5 seconds.
    instance->RecycleAfterDelay(0.5F);
    instance->Owner().Child(0).SetLocalPosition(kRight);
    instance->Recycle();
    EXPECT_EQ(Lend()->Owner().Child(0).LocalPosition(), kUp);

    // With the multiplier at 0 the middle stretch does not count: 0.95 + 0.95 = 1.9, just under
    // the delay of 2. The last 0.15 brings it to 2.05.
    for (const float multiplier : {1.0F, 0.0F, 1.0F}) {
        instance->GetComponent<PooledObjectRecycleAfterDelay>()->DtMultiplier = multiplier;
        StepSeconds(0.95F);
    }
    EXPECT_FALSE(instance->IsInPool);
    StepSeconds(0.15F);
    EXPECT_TRUE(instance->IsInPool);
}

TEST_F(PoolTest, AnAnimatorStateRecyclesItsInstanceOnEveryLoan) {
    DefineItem(R"(, "Animator": { "m_controller": { "type": "AnimatorController", "states": [
        { "name": "Show", "next": "Gone" },
        { "name": "Gone", "behaviours": [{ "type": "PooledObjectRecycleOnEnter" }] }] } })");
    MakePool(R"("m_size": 1)");
    // The change to Gone falls between 0.5 and 1.2 seconds. The second loan reuses the only
    // instance, so it passes only if the animator starts again from Show.
    for (int loan = 0; loan < 2; ++loan) {
        const Ref<PooledObject> instance = Lend();
        StepSeconds(0.5F);
        EXPECT_FALSE(instance->IsInPool);
        StepSeconds(0.7F);
        EXPECT_TRUE(instance->IsInPool);
    }
}

TEST_F(PoolTest, ASpawnerIsOccupiedUntilItsGrabbableIsTaken) {
    DefineItem(R"(, "TestGrabbable": {})");
    MakePool(R"("m_size": 4)");
    auto& spawner = Spawn<PooledObjectSpawner>(
        R"({ "position": [5, 0, 0], "PooledObjectSpawner": { "m_objectTemplate": "@item", "m_spawnEvent": "OnEnable" } })");
    const Ref<TestGrabbable> first = spawner.SpawnedGrabbable().As<TestGrabbable>();
    EXPECT_TRUE(first->isFrozen);
    EXPECT_EQ(first->Owner().Position(), Vec3(5, 1, 0));
    // The frozen grabbable still sits on the spawner, so an unforced spawn is refused and gives
    // null.
    EXPECT_FALSE(spawner.SpawnObject(false, false));

    // Passing true spawns although the place is taken, and the spawner is then bound to the new
    // instance.
    const Ref<PooledObject> second = spawner.SpawnObject(true, false);
    // Taking the replaced instance must not release the current one. Once the current one is taken
    // too, Clear has nothing to recycle.
    first->Grab();
    EXPECT_TRUE(spawner.HasBoundObject());
    second->GetComponent<TestGrabbable>()->Grab();
    spawner.Clear();
    EXPECT_FALSE(second->IsInPool);
}

TEST_F(PoolTest, ASpawnerNeverRecyclesWhatHasGoneToSomeoneElse) {
    MakePool(R"("m_size": 3)");
    auto& spawner = Spawn<PooledObjectSpawner>(R"({ "PooledObjectSpawner": { "m_objectTemplate": "@item" } })");
    // The plain item has no grabbable, so it does not block the spawner and the second spawn
    // simply replaces the first.
    const Ref<PooledObject> replaced = spawner.SpawnObject(false, false);
    const Ref<PooledObject> current = spawner.SpawnObject(false, false);
    replaced->Recycle();
    EXPECT_TRUE(spawner.HasBoundObject());

    current->Recycle();
    // The last recycled instance is lent first, so the test now holds the very instance that the
    // spawner was bound to. Clear must leave it with its new borrower.
    ASSERT_EQ(Lend(), current);
    spawner.Clear();
    EXPECT_FALSE(current->IsInPool);
}

TEST_F(PoolTest, ASpawnersEffectShowsOnlyInView) {
    MakePool(R"("m_size": 2)");
    Content::Define("puff", R"({ "name": "Puff" })");
    // The renderer path "." names the spawner's own object. It stands behind the camera until
    // LookAt turns the camera round, so only the second spawn shows the effect.
    auto& spawner =
        Spawn<PooledObjectSpawner>(R"({ "position": [0, 0, -5], "MeshRenderer": { "m_mesh": "@meshes/apple" },
        "PooledObjectSpawner": { "m_objectTemplate": "@item", "m_spawnEffectTemplate": "@puff", "m_spawnEffectVisibleRenderer": "." } })");
    Object& camera = Spawn(R"({ "Camera": {} })");
    spawner.SpawnObject(false, true);
    EXPECT_FALSE(FindObjectNamed("Puff"));
    camera.LookAt(spawner.Owner().Position());
    spawner.SpawnObject(false, true);
    EXPECT_TRUE(FindObjectNamed("Puff"));
}

}  // namespace
}  // namespace orvex
